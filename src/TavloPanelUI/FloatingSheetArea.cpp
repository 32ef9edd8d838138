/*
 * Places the sheet that belongs to the floating shelf, be it a lift, an overlay or the snippet
 * editor, beside the shelf and points its notch at a card. `body` observes the controller and the
 * panel, asks `SheetKind::current` which sheet is due, has `place` compute the geometry from the
 * measured width, and wraps the content accordingly. The measured width comes from the background
 * reader and feeds the next redraw. When a window shape is present it is told the outline and the
 * frame of the sheet, or that there is none.
 */
#include "TavloPanelUI/FloatingSheetArea.h"

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/GeometryReader.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Animation/ScaleTransition.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloPanelUI/FloatingSheetStyle.h"
#include "TavloPanelUI/PanelLiftLayer.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Overlays/OverlayLayer.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/SheetKind.h"
#include "TavloPanelUI/Shelf/FloatingShelfLayout.h"
#include "TavloPanelUI/Shelf/FloatingWindowShape.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Snippets/SnippetEditorLift.h"

#include <algorithm>

namespace tavlo {
namespace {

// Below this width the notch's two limits, one margin from each end, would cross, so no notch is
// placed.
constexpr double notchedMinimumWidth = 2 * FloatingSheetArea::notchMargin;

// Converts between distance from the left and distance from the leading edge: in an area 800 wide
// laid out right to left, 200 becomes 600. None stays none.
std::optional<double> fromLeading(std::optional<double> x, double areaWidth, ui::LayoutDirection direction)
{
    if (!x || direction == ui::LayoutDirection::leftToRight)
        return x;
    return areaWidth - *x;
}

ui::View content(const std::shared_ptr<PanelController>& controller, const SheetKind& kind)
{
    if (const auto* lift = std::get_if<PanelLift>(&kind.what))
        return panelLiftLayer(controller, *lift, true);
    if (std::holds_alternative<PanelOverlay>(kind.what))
        return OverlayLayer{controller, true};
    // What is neither a lift nor an overlay is taken to be the snippet editor.
    return SnippetEditorLayer{{controller->app, sharedLifts(controller), controller->organization}, true};
}

} // namespace

// All results count from the leading edge. Suppose a side margin of 10, a notch margin of 30, an
// area 1000 wide and a sheet of at most 400, left to right: the centre may lie from 210 to 790, so
// a `sheetMidX` of 900 gives 790 and `leading` 590. A card at 900 then puts the notch at 310 and
// the horizontal scale anchor at 0.775.
FloatingSheetArea::Placement FloatingSheetArea::place(const SheetKind& kind, double areaWidth, std::optional<double> sheetMidX,
                                                      std::optional<double> cardMidX, ui::LayoutDirection direction, bool topDocked)
{
    Placement placement;
    const double width = std::min(std::max(areaWidth - 2 * sideMargin, 0.0), kind.maxWidth());
    const double half = width / 2;
    const double lowest = sideMargin + half;
    const double highest = areaWidth - sideMargin - half;
    const std::optional<double> anchored = kind.isCentered() ? std::nullopt : fromLeading(sheetMidX, areaWidth, direction);
    const double preferred = anchored.value_or(areaWidth / 2);
    // In an area narrower than its two side margins the limits cross and clamping has no meaning,
    // so the sheet, then of width 0, is centred.
    const double centre = highest >= lowest ? std::min(std::max(preferred, lowest), highest) : areaWidth / 2;
    placement.width = width;
    placement.leading = centre - half;
    const std::optional<double> card = fromLeading(cardMidX, areaWidth, direction);
    // The notch is relative to the sheet and follows the card only up to the margin at either end,
    // so it stops short of the corners when the card lies beyond the sheet.
    if (width >= notchedMinimumWidth && kind.isNotched() && card)
        placement.notchX = std::min(width - notchMargin, std::max(notchMargin, *card - placement.leading));
    // The sheet scales from its notch, or from its middle without one, on the side facing the
    // shelf. The check on the width avoids dividing by zero.
    placement.scaleAnchor = {width > 0 ? placement.notchX.value_or(half) / width : 0.5, topDocked ? 0.0 : 1.0};
    return placement;
}

ui::View FloatingSheetArea::body(ui::Context& context) const
{
    const ui::LayoutDirection direction = context.environment(ui::env::layoutDirection);
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    PanelModel& panel = *controller->app->panel;
    context.observe(controller->dockedEdge);
    context.observe(controller->floatingHeight);
    context.observe(controller->floatingAnchor);
    context.observe(controller->organization->snippetEditor);
    context.observe(panel.lift);
    context.observe(panel.overlay);
    context.observe(panel.focused);
    // Zero until the reader in the background reports the area's size, so a sheet placed before
    // that has width 0.
    const ui::State<double> width = context.state(0.0);
    const bool topDocked = controller->dockedEdge.get() == DockedEdge::top;
    const std::optional<SheetKind> kind =
        SheetKind::current(controller->organization->snippetEditor.get().has_value(), panel.lift.get(), panel.overlay.get());

    // The base layer is clear and lets the pointer through. It is always present, which is why a
    // single layer means no sheet further down.
    std::vector<ui::View> layers{ui::Rectangle().fill(ui::Color{0, 0, 0, 0}).allowsHitTesting(false)};
    if (kind && controller->isShelf() && controller->floatingHeight.get() > 0) {
        const Placement placement =
            place(*kind, *width, controller->floatingAnchor.get().sheetMidX, controller->anchorCardMidX(), direction, topDocked);
        const ui::Alignment shelfSide = topDocked ? ui::Alignment::top : ui::Alignment::bottom;
        ui::View sheet = content(controller, *kind)
                             .environment(floatingSheetStyle,
                                          std::optional<FloatingSheetStyle>(FloatingSheetStyle{
                                              .notchX = placement.notchX, .notchAtBottom = !topDocked, .reservesNotch = kind->isNotched()}))
                             .frame(ui::FixedFrame{.width = placement.width});
        // A sheet that fills the height is still aligned towards the shelf, so shorter content
        // does not drift away from it.
        if (kind->fillsHeight())
            sheet = sheet.frame(ui::FrameLimits{.maxHeight = ui::Proposal::infinity, .alignment = shelfSide});
        if (windowShape) {
            // The outline as drawn, counted from the left as the window is.
            std::optional<double> notch = placement.notchX;
            // `notchX` counts from the leading edge: in a sheet 400 wide laid out right to left,
            // 310 becomes 90 from the left.
            if (notch && direction == ui::LayoutDirection::rightToLeft)
                notch = placement.width - *notch;
            windowShape->sheetDrawn(LiftSheetShape{
                .cornerRadius = kind->cornerRadius(), .notchX = kind->isNotched() ? notch : std::nullopt, .notchAtBottom = !topDocked});
            // The frame is reported in the shelf's coordinate space, and the callback holds its
            // own copy of `windowShape` because it runs after this body returns.
            sheet = sheet.onGeometry(FloatingShelfLayout::coordinateSpace,
                                     [shape = windowShape](ui::Rect frame) { shape->sheetLaidOut(frame); });
        }
        sheet = sheet.testTag("floatingSheet")
                    .padding(topDocked ? ui::EdgeInsets{.top = kind->shelfGap()} : ui::EdgeInsets{.bottom = kind->shelfGap()})
                    .padding(ui::EdgeInsets{.leading = placement.leading});
        // With reduced motion the starting scale is 1, so the sheet does not grow as it enters.
        layers.push_back(ui::scaleTransition(std::move(sheet), reduceMotion ? 1 : enteringScale, placement.scaleAnchor));
    }
    // No sheet was added, so the window shape has to forget the outline of the last one.
    if (windowShape && layers.size() == 1)
        windowShape->sheetDrawn(std::nullopt);
    return ui::ZStack(topDocked ? ui::Alignment::topLeading : ui::Alignment::bottomLeading, std::move(layers))
        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
        .background(ui::View(ui::GeometryReader([width](ui::Size size) {
            // Writing only a changed width keeps the measurement from setting off another redraw
            // each time it runs.
            if (size.width != width.get())
                width.set(size.width);
            return ui::View();
        })))
        .modifier(tavloAnimation(TavloMotion::lift(), kind))
        .testTag("floatingSheetArea");
}

} // namespace tavlo
