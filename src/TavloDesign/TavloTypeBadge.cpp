/*
 * Draws a clip kind's badge by stacking a symbol on a filled rounded square. `body` looks up the
 * kind's colour family, and that family decides between a plain badge, a colour wheel glyph and a
 * swatch of the clip's own colour. The fill and the ink are chosen together, before the stack is
 * built, so that they always belong to the same case.
 */
#include "TavloDesign/TavloTypeBadge.h"

#include "TavloDesign/TavloCheckerboard.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloContrast.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloTypeColor.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Layout/ZStack.h"

namespace tavlo {
namespace {

// The colour wheel of the colour kind: the four stops of the scheme and the first once more, so
// that the wheel closes without a seam.
ui::AngularGradient colorWheel(ui::ColorScheme scheme)
{
    // Only the scheme picks the stops; increased contrast does not change the wheel.
    const std::vector<TavloRGBA>& stops =
        scheme == ui::ColorScheme::dark ? TavloTypeColor::spectrumStops().dark : TavloTypeColor::spectrumStops().light;
    std::vector<ui::Color> colors;
    for (const TavloRGBA& stop : stops)
        colors.push_back(stop.color());
    // Four stops make five colours. The list must not be empty, since its first entry is read
    // here.
    colors.push_back(colors.front());
    return ui::AngularGradient{ui::evenlySpaced(colors), ui::UnitPoint::center(), 0};
}

} // namespace

const TavloColorToken& TavloTypeBadge::swatchLabel(const TavloRGBA& clipColor, TavloAppearance appearance)
{
    // An opaque clip colour comes through compositing unchanged, and a fully transparent one
    // becomes the checker square itself. Judging the raw red, green and blue would ignore what
    // shows through.
    const TavloRGBA seen = clipColor.composited(TavloColor::checkerLight().reference(appearance));
    return TavloContrast::prefersDarkLabel(seen) ? TavloColor::contentLabelDark() : TavloColor::contentLabelLight();
}

ui::View TavloTypeBadge::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    const ui::LayoutDirection direction = context.environment(ui::env::layoutDirection);
    const ui::ColorScheme scheme = context.environment(ui::env::colorScheme);
    const TavloAppearance appearance = traits.appearance();
    const Metrics metric = metrics(size);
    const TavloTypeColor& family = TavloSymbol::family(kind);
    // The test is on the colour family, not the kind, so whichever kind `TavloSymbol::family` maps
    // to spectrum gets the wheel and may become a swatch.
    const bool isColorBadge = family == TavloTypeColor::spectrum();
    const std::optional<TavloRGBA> swatch = isColorBadge ? clipColor : std::nullopt;
    const ui::Shape shape = ui::RoundedRectangle(metric.cornerRadius);

    ui::View background = shape.fill(family.fill.reference(appearance).color());
    ui::ShapeStyle ink = family.ink.reference(appearance).color();
    if (swatch) {
        // An opaque colour would cover the checkerboard completely, so an empty view takes its
        // place.
        const ui::View checker = swatch->alpha < 1 ? ui::View(TavloCheckerboard{metric.checkerSquareSize}) : ui::View();
        background = ui::ZStack({checker, shape.fill(swatch->color())});
        ink = swatchLabel(*swatch, appearance).reference(appearance).color();
    } else if (isColorBadge) {
        // A colour badge without a clip colour keeps the family's fill and changes only its ink.
        ink = colorWheel(scheme);
    }
    const ui::View glyph =
        ui::Symbol(std::string(TavloSymbol::symbolName(kind, direction)), metric.symbolPointSize, ui::Font::Weight::semibold)
            .foregroundStyle(ink);
    // Clipping comes after the stack is framed, because the checkerboard has no rounded corners of
    // its own. The outline is added after the clip and is stroked inside the shape's edge, so the
    // badge does not grow.
    ui::View badge = ui::ZStack({background, glyph}).frame(ui::FixedFrame{metric.dimension, metric.dimension}).clipShape(shape);
    if (swatch)
        badge = badge.overlay(shape.strokeBorder(TavloColor::lineCard().reference(appearance).color(), traits.pixel()));
    return badge.accessibilityHidden();
}

} // namespace tavlo
