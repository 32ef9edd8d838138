/*
 * Draws a 1-point rule and lays a wider transparent area over it that takes hover, drag and double
 * click. Two static functions hold the width arithmetic: listWidthFor clamps what a drag proposes,
 * and paneWidthFor turns the clamped list width into the whole number that is stored. During a
 * drag only the `dragListWidth` binding changes; the release writes the preference and then clears
 * the binding. The handlers share a DividerSession, which pairs cursor pushes with pops and
 * remembers where the drag began.
 */
#include "TavloPanelUI/PaneDivider.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Input/CursorStack.h"
#include "Platform/UI/DragDrop/DragGesture.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Drawing/Shape.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/Palette/PaletteView.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavlo {
namespace {

// The drag's starting list width and the hover, shared by the handlers of one divider; the
// disappearance handler pops a cursor the leave never popped.
struct DividerSession {
    std::optional<double> startListWidth;
    bool isHovered = false;
};

} // namespace

// The upper bound is itself raised to the list minimum, so the list wins when the row is too
// narrow for both. With a total of 900, a proposed 700 gives 539 (900 - 360 - 1) and a proposed
// 100 gives 300; with a total of 500 the result is 300 whatever is proposed.
double PaneDivider::listWidthFor(double total, double proposed)
{
    const double pane = std::max(total - proposed - 1, 1.0);
    const double list = total - pane - 1;
    return std::min(std::max(list, PaletteView::minimumListWidth),
                    std::max(PaletteView::minimumListWidth, total - PaletteView::minimumPaneWidth - 1));
}

std::int64_t PaneDivider::paneWidthFor(double total, double listWidth)
{
    return static_cast<std::int64_t>(std::round(total - listWidthFor(total, listWidth) - 1));
}

ui::View PaneDivider::body(ui::Context& context) const
{
    // Kept in the view's state because the divider is built anew on each evaluation, also in the
    // middle of a drag or a hover.
    const std::shared_ptr<DividerSession> session = context.state(std::make_shared<DividerSession>()).get();
    std::shared_ptr<ui::CursorStack> cursors = context.environment(ui::env::cursorStack);
    if (!cursors)
        cursors = ui::CursorStack::application();
    // The handlers hold the controller weakly, so they don't keep it alive; a width that arrives
    // after it has gone is dropped.
    const std::weak_ptr<PanelController> weak = controller;
    const auto storePaneWidth = [weak](std::int64_t width) {
        if (const std::shared_ptr<PanelController> alive = weak.lock())
            alive->app->preferences->palettePaneWidth.set(width);
    };
    const ui::View hitArea = ui::Rectangle()
                                 .fill(ui::Color{0, 0, 0, 0})
                                 .frame(ui::FixedFrame{.width = hitWidth})
                                 .frame(ui::FrameLimits{.maxHeight = ui::Proposal::infinity})
                                 .contentShape(ui::Rectangle())
                                 .onHover([session, cursors](bool hovered) {
                                     // A repeated report of the same state must not push or pop a
                                     // second time, or the cursor stack would lose its balance.
                                     if (hovered == session->isHovered)
                                         return;
                                     session->isHovered = hovered;
                                     if (hovered)
                                         cursors->push(ui::CursorStack::Shape::resizeLeftRight);
                                     else
                                         cursors->pop();
                                 })
                                 .onDisappear([session, cursors] {
                                     // The flag is cleared along with the pop, so a leave reported
                                     // afterwards finds nothing to undo.
                                     if (std::exchange(session->isHovered, false))
                                         cursors->pop();
                                 })
                                 .modifier(ui::DragGesture{
                                     .minimumDistance = 1,
                                     .changed =
                                         [session, total = total, listWidth = listWidth, drag = dragListWidth](const ui::DragValue& value) {
                                             // The list's width is taken once, at the first
                                             // change. If it is 400 and the pointer has moved 30,
                                             // the list becomes 430; after a rebuild with
                                             // listWidth 430, a movement of 40 still gives 440,
                                             // not 470.
                                             const double start = session->startListWidth.value_or(listWidth);
                                             session->startListWidth = start;
                                             drag.set(listWidthFor(total, start + value.location.x - value.start.x));
                                         },
                                     .ended =
                                         [session, total = total, drag = dragListWidth, storePaneWidth](const ui::DragValue&) {
                                             // Read before the binding is cleared below. If no
                                             // change set a width, nothing is stored.
                                             if (const std::optional<double> width = drag.get())
                                                 storePaneWidth(paneWidthFor(total, *width));
                                             // The next drag then starts from the list width in
                                             // effect at that time.
                                             session->startListWidth.reset();
                                             drag.set(std::nullopt);
                                         },
                                 })
                                 .onTap([storePaneWidth](int count, ui::EventModifiers) {
                                     if (count == 2)
                                         storePaneWidth(0);
                                 });
    return ui::Rectangle()
        .fill(TavloColor::lineHairline())
        .frame(ui::FixedFrame{.width = 1})
        .frame(ui::FrameLimits{.maxHeight = ui::Proposal::infinity})
        .overlay(hitArea)
        .accessibilityHidden()
        .testTag("panel.paneDivider");
}

} // namespace tavlo
