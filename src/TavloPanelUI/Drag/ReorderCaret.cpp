/*
 * Draws the insertion caret and decides on which side of a cell it belongs. `insertionAfter` turns
 * a pointer location inside the cell into before or after; `body` draws the matching caret from
 * `after` and `isHorizontal`, filling the cell and aligning the line to the edge it marks.
 */
#include "TavloPanelUI/Drag/ReorderCaret.h"

#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloStroke.h"

#include <limits>

namespace tavlo {
namespace {

// The inset applies to the caret of a row, the gap to the caret of a lane.
constexpr double listInset = 6;
constexpr double laneGap = 4;

ui::View dot()
{
    const double diameter = TavloStroke::insertionCaretCircle;
    return ui::Circle().fill(TavloColor::accent()).frame(ui::FixedFrame{.width = diameter, .height = diameter});
}

} // namespace

// `location` is measured from the cell's own top left corner, and `extent` is its height for rows
// or its width for lanes.
bool ReorderCaret::insertionAfter(ui::Point location, double extent, bool isHorizontal, ui::LayoutDirection direction)
{
    const double half = extent * 0.5;
    if (!isHorizontal)
        return location.y > half;
    const bool pastMiddle = location.x > half;
    // In a right-to-left lane the next card lies to the left, so the answer flips: for a card 100
    // wide, x = 70 is after when laid out left to right, but before when laid out right to left.
    return direction == ui::LayoutDirection::rightToLeft ? !pastMiddle : pastMiddle;
}

ui::View ReorderCaret::body(ui::Context&) const
{
    const double line = TavloStroke::insertionCaret().width;
    ui::View caret;
    if (!isHorizontal) {
        // The line has a fixed thickness and takes the width the dot leaves. The outer frame then
        // fills the cell and pins the caret to its top or bottom edge.
        caret = ui::HStack(ui::HStackLayout{.spacing = 0},
                           {dot(),
                            ui::Rectangle()
                                .fill(TavloColor::accent())
                                .frame(ui::FixedFrame{.height = line})
                                .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity})
                                .testTag("reorder.caret.line")})
                    .padding(ui::EdgeInsets{.leading = listInset, .trailing = listInset})
                    .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity,
                                           .maxHeight = ui::Proposal::infinity,
                                           .alignment = after ? ui::Alignment::bottom : ui::Alignment::top});
    } else {
        caret = ui::VStack(ui::VStackLayout{.spacing = 0},
                           {dot(),
                            ui::Rectangle()
                                .fill(TavloColor::accent())
                                .frame(ui::FixedFrame{.width = line})
                                .frame(ui::FrameLimits{.maxHeight = ui::Proposal::infinity})
                                .testTag("reorder.caret.line"),
                            dot()})
                    .frame(ui::FrameLimits{.maxHeight = ui::Proposal::infinity})
                    .offset(after ? line + laneGap : -(line + laneGap), 0)
                    .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity,
                                           .maxHeight = ui::Proposal::infinity,
                                           .alignment = after ? ui::Alignment::trailing : ui::Alignment::leading});
    }
    // The caret fills the cell it lies over, so it must let the pointer through to the content
    // below.
    return caret.allowsHitTesting(false).accessibilityHidden().testTag(after ? "reorder.caret.after" : "reorder.caret.before");
}

} // namespace tavlo
