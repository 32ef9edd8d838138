// The flow layout's rows, sizes and placements for the cases that decide where a row breaks,
// laid out through the view layer's custom layouts, left to right and mirrored right to left; and
// items past the row limit, which take no space and are not drawn.
#include "Platform/UI/LayoutTesting.h"

#include "TavloPreviews/FlowLayout.h"

#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using ui::LayoutDirection;
using ui::Proposal;
using ui::Rect;
using ui::Size;

// An item of ideal size `size` that takes any size it is offered, tagged "0", "1", ...
std::vector<ui::View> items(const std::vector<Size>& sizes)
{
    std::vector<ui::View> views;
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        const Size size = sizes[index];
        // The tag is the item's index, by which the test later looks up its frame. The frame sets
        // ideal sizes but no minimum or maximum, so an item 300 wide can still be laid out 200
        // wide.
        views.push_back(
            ui::Rectangle().frame(ui::FrameLimits{.idealWidth = size.width, .idealHeight = size.height}).testTag(std::to_string(index)));
    }
    return views;
}

// The tag lets a test find the layout's own node in the dump. The direction is set outside the
// layout, so it reaches the layout as well as its items.
ui::View flow(FlowLayout layout, const std::vector<Size>& sizes, LayoutDirection direction)
{
    return ui::LayoutView(std::move(layout), items(sizes)).testTag("flow").environment(ui::env::layoutDirection, direction);
}

// Cases are filled by position, so the order of the fields matters. `frames` needs one entry for
// each item: the test loops over `frames` and would not look at an item beyond its end.
struct FlowCase {
    std::string name;
    FlowLayout layout;
    std::vector<Size> sizes;
    Proposal proposal;
    Size size; // of the layout for the proposal
    std::vector<Rect> frames; // of the items, left to right, in the layout's frame
};

TEST(FlowLayout, EdgeCasesLeftToRightAndRightToLeft)
{
    // The first two arguments are the gap between items and the gap between rows. Three items of
    // 40 need 40 + 10 + 40 + 10 + 40 = 140; at 139 the third starts a row at y = 10 + 4 = 14,
    // which makes the layout 24 high and only 90 wide. In a row 20 high, an item of 10 is centred
    // at y = (20 - 10) / 2 = 5.
    const std::vector<FlowCase> cases = {
        {"a row that ends exactly at the width takes the item",
         FlowLayout(10, 4),
         {{40, 10}, {40, 10}, {40, 10}},
         {140, 100},
         {140, 10},
         {{{0, 0}, {40, 10}}, {{50, 0}, {40, 10}}, {{100, 0}, {40, 10}}}},
        {"one point less starts a second row",
         FlowLayout(10, 4),
         {{40, 10}, {40, 10}, {40, 10}},
         {139, 100},
         {90, 24},
         {{{0, 0}, {40, 10}}, {{50, 0}, {40, 10}}, {{0, 14}, {40, 10}}}},
        {"an item wider than the width counts and is placed as wide as the width",
         FlowLayout(10, 4),
         {{300, 10}},
         {200, 100},
         {200, 10},
         {{{0, 0}, {200, 10}}}},
        {"past the row limit items take no space at the top-leading corner",
         FlowLayout(10, 4, 1),
         {{60, 10}, {60, 10}, {60, 10}},
         {130, 100},
         {130, 10},
         {{{0, 0}, {60, 10}}, {{70, 0}, {60, 10}}, {{0, 0}, {0, 0}}}},
        {"no items", FlowLayout(10, 4), {}, {100, 100}, {0, 0}, {}},
        {"items are centred in the height of their row",
         FlowLayout(10, 4),
         {{20, 10}, {20, 20}},
         {100, 100},
         {50, 20},
         {{{0, 5}, {20, 10}}, {{30, 0}, {20, 20}}}},
        {"without a width every item is in one row",
         FlowLayout(5, 4),
         {{100, 10}, {200, 10}, {300, 10}},
         {std::nullopt, std::nullopt},
         {610, 10},
         {{{0, 0}, {100, 10}}, {{105, 0}, {200, 10}}, {{310, 0}, {300, 10}}}},
    };
    for (const FlowCase& test : cases) {
        for (LayoutDirection direction : {LayoutDirection::leftToRight, LayoutDirection::rightToLeft}) {
            SCOPED_TRACE(test.name + (direction == LayoutDirection::rightToLeft ? ", right to left" : ""));
            const ui::LayoutDump dump = ui::layOut(flow(test.layout, test.sizes, direction), test.proposal);
            const ui::LayoutDump::Node& layout = dump.find("flow");
            EXPECT_EQ(layout.kind, "FlowLayout");
            EXPECT_EQ(layout.frame.size, test.size);
            // Without items this loop does not run, and the kind and the zero size are all that is
            // checked.
            for (std::size_t index = 0; index < test.frames.size(); ++index) {
                Rect expected = test.frames[index];
                // Mirrored within the width the layout reports, not the proposed one: in the
                // layout 90 wide, the item from 50 to 90 moves to x = 90 - 90 = 0. An item past
                // the limit, at zero with no size, lands at x = 130, the leading edge from right
                // to left.
                if (direction == LayoutDirection::rightToLeft)
                    expected.origin.x = test.size.width - expected.maxX();
                ui::expectFrame(dump.find(std::to_string(index)), expected);
            }
        }
    }
}

TEST(FlowLayout, ItemsPastTheRowLimitAreNotDrawn)
{
    const std::vector<Size> sizes{{60, 10}, {60, 10}, {60, 10}};
    // Two items fill the row exactly, 60 + 10 + 60 = 130, so the third would need a second row,
    // which the limit of 1 rules out.
    const ui::DisplayList limited = ui::drawn(ui::LayoutView(FlowLayout(10, 4, 1), items(sizes)), {130, 100});
    EXPECT_EQ(limited.all<ui::FillItem>().size(), 2U) << limited.dump();
    // The same items without the limit are the control: all three are drawn, so the missing fill
    // above comes from the limit alone.
    const ui::DisplayList unlimited = ui::drawn(ui::LayoutView(FlowLayout(10, 4), items(sizes)), {130, 100});
    EXPECT_EQ(unlimited.all<ui::FillItem>().size(), 3U) << unlimited.dump();
}

} // namespace
} // namespace tavlo
