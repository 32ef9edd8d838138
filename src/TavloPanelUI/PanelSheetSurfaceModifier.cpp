/*
 * Puts the sheet surface behind a view by one of three routes: a raised rounded rectangle, a solid
 * sheet shape, or a glass sheet shape with its notch drawn apart. The floating-sheet style in the
 * environment decides between the first and the other two; opacity and the accessibility traits
 * then decide between solid and glass. Both sheet routes turn outline functions into views through
 * one helper, which also does the mirroring, so clip, fill and border agree on their shape at
 * every size.
 */
#include "TavloPanelUI/PanelSheetSurfaceModifier.h"

#include "Platform/UI/Drawing/AffineTransform.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/GeometryReader.h"
#include "Platform/UI/Drawing/Shape.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloRaisedSurfaceModifier.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloPanelUI/FloatingSheetStyle.h"
#include "TavloPanelUI/Lifts/LiftNotchShape.h"
#include "TavloPanelUI/Lifts/LiftSheetShape.h"

#include <functional>

namespace tavlo {
namespace {

using Outline = std::function<ui::Path(ui::Rect)>;

// The outline drawn in whatever size the view it follows is given, mirrored right to left.
ui::View drawn(Outline outline, bool mirrored, std::function<ui::View(ui::Shape)> paint)
{
    return ui::View(ui::GeometryReader{[outline = std::move(outline), mirrored, paint = std::move(paint)](ui::Size size) {
        ui::Path path = outline(ui::Rect{{0, 0}, size});
        // Flips x around the middle of the given width: in a 200-point view, a notch at 30 lands
        // at 170.
        if (mirrored)
            path = path.transformed(ui::AffineTransform{-1, 0, 0, 1, size.width, 0});
        return paint(ui::PathShape(std::move(path)));
    }});
}

} // namespace

ui::View PanelSheetSurfaceModifier::body(ui::Context& context, const ui::View& content) const
{
    const std::optional<FloatingSheetStyle> style = context.environment(floatingSheetStyle);
    if (!style) {
        // The solid plate goes behind the finished raised surface, so the raised look itself is
        // the same for both kinds.
        const ui::View raised = content.modifier(tavloRaisedSurface(cornerRadius));
        return isOpaque ? raised.background(ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceSolid())) : raised;
    }
    const TavloEnvironmentTraits traits(context);
    const bool mirrored = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    // A style that reserves no notch adds no padding, since the band is then 0.
    const double band = style->reservesNotch ? LiftSheetShape::bandHeight : 0;
    // A notch position in a style that does not reserve the notch is dropped here, so the later
    // test of `notchX` covers both conditions.
    const LiftSheetShape sheet{
        .cornerRadius = cornerRadius, .notchX = style->reservesNotch ? style->notchX : std::nullopt, .notchAtBottom = style->notchAtBottom};
    const LiftSheetShape plain = sheet.body();
    // The padding is applied before the mask and the backgrounds, so they are laid out at the size
    // that includes the band.
    const ui::View padded = content.padding(style->notchAtBottom ? ui::EdgeInsets{.bottom = band} : ui::EdgeInsets{.top = band});
    const auto filled = [](const TavloColorToken& token) { return [token](ui::Shape shape) { return shape.fill(token); }; };

    if (isOpaque || traits.reduceTransparency() || traits.isIncreasedContrast()) {
        // A stroke lies half on each side of its path, so the outline is inset by half the line: a
        // 1-point line is inset by 0.5 and ends exactly at the edge.
        const double line = traits.hairline();
        // The primary colour is never seen; as a mask only its coverage counts. The background is
        // added after the mask, so the shadow is not cut off at the outline.
        return padded.mask(drawn([sheet](ui::Rect rect) { return sheet.path(rect); }, mirrored, filled(TavloColor::primary())))
            .background(drawn([sheet](ui::Rect rect) { return sheet.path(rect); }, mirrored, filled(TavloColor::surfaceSolid()))
                            .modifier(tavloShadow(TavloShadow::panel())))
            .overlay(drawn([sheet, line](ui::Rect rect) { return sheet.inset(line / 2).path(rect); }, mirrored,
                           [line](ui::Shape shape) { return shape.stroke(TavloColor::lineHairline(), ui::StrokeStyle{.lineWidth = line}); })
                         .allowsHitTesting(false));
    }
    // The mask uses the outline without the notch, so the content cannot draw into the notch.
    ui::View glass =
        padded.mask(drawn([plain](ui::Rect rect) { return plain.path(rect); }, mirrored, filled(TavloColor::primary())))
            .background(drawn([plain](ui::Rect rect) { return plain.path(rect); }, mirrored, filled(TavloColor::legibilityLayer())));
    if (!sheet.notchX)
        return glass;
    // Added after the body's fill, so the notch lies behind it.
    return glass.background(
        drawn([sheet](ui::Rect rect) { return LiftNotchShape{sheet}.path(rect); }, mirrored, filled(TavloColor::legibilityLayer()))
            .allowsHitTesting(false));
}

PanelSheetSurfaceModifier panelSheetSurface(double cornerRadius)
{
    return PanelSheetSurfaceModifier{cornerRadius};
}

PanelSheetSurfaceModifier panelPopUpSurface(double cornerRadius)
{
    return PanelSheetSurfaceModifier{cornerRadius, true};
}

} // namespace tavlo
