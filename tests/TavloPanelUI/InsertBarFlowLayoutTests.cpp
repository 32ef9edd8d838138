// The insert bar's flow through the view layer's custom layouts: where rows break, what size the
// flow reports for a proposal and where each child lands, one table of the cases that decide it.
#include "Platform/UI/LayoutTesting.h"

#include "TavloPanelUI/InsertBarFlowLayout.h"

#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using ui::Proposal;
using ui::Rect;
using ui::Size;

// Lays out plain rectangles through ui::layOut and compares the flow's reported size and each
// child's frame with values worked out by hand. Children are tagged with their index and the
// container with "flow", and those tags are how the results are found in the layout dump. The
// first table uses children with ideal sizes only, while the second adds one that can grow and
// gives the layout a third argument.
struct FlowCase {
    std::string name;
    double spacing;
    // Separate from the gap within a row. The last case uses 6 and 4, so mixing up the two would
    // show in its frames.
    double rowSpacing;
    std::vector<Size> ideals;
    // A dimension without a value is open, meaning that it sets no limit.
    Proposal proposal;
    Size size; // the flow's, for the proposal
    std::vector<Rect> frames; // the children's, in the flow's frame
};

TEST(InsertBarFlowLayoutTest, RowsBreakWhereTheNextChildWouldNotFitAndChildrenKeepTheirIdealSize)
{
    // Three children of 50 with two gaps of 6 need exactly 162 and share a row. With 51 they need
    // 163, so the last moves to y = 20 + 6 = 26 and the flow is only 50 + 6 + 50 = 106 wide. The
    // 300 wide child keeps its width, yet the flow reports the proposed 200. In the last case the
    // 10 high child is centred in a row of 30, at y = 10, and the next row starts at 30 + 4 = 34.
    const std::vector<FlowCase> cases = {
        {"no children, even with a width", 6, 6, {}, {300, 100}, {0, 0}, {}},
        {"one child whatever the gaps", 40, 40, {{70, 22}}, {300, 100}, {70, 22}, {{{0, 0}, {70, 22}}}},
        {"children that end exactly at the width share a row",
         6,
         6,
         {{50, 20}, {50, 20}, {50, 20}},
         {162, 100},
         {162, 20},
         {{{0, 0}, {50, 20}}, {{56, 0}, {50, 20}}, {{112, 0}, {50, 20}}}},
        {"one point more in the last child moves it down",
         6,
         6,
         {{50, 20}, {50, 20}, {51, 20}},
         {162, 100},
         {106, 46},
         {{{0, 0}, {50, 20}}, {{56, 0}, {50, 20}}, {{0, 26}, {51, 20}}}},
        {"a child wider than the width sits alone at its own width",
         6,
         6,
         {{40, 20}, {300, 20}, {40, 20}},
         {200, 100},
         {200, 72},
         {{{0, 0}, {40, 20}}, {{0, 26}, {300, 20}}, {{0, 52}, {40, 20}}}},
        {"an open width keeps every child on one row",
         6,
         6,
         {{100, 20}, {200, 20}, {300, 20}},
         {std::nullopt, std::nullopt},
         {612, 20},
         {{{0, 0}, {100, 20}}, {{106, 0}, {200, 20}}, {{312, 0}, {300, 20}}}},
        {"children are centred on the tallest, the next row starts below it",
         6,
         4,
         {{40, 10}, {40, 30}, {100, 20}},
         {100, 100},
         {100, 54},
         {{{0, 10}, {40, 10}}, {{46, 0}, {40, 30}}, {{0, 34}, {100, 20}}}},
    };
    for (const FlowCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<ui::View> children;
        for (std::size_t index = 0; index < test.ideals.size(); ++index)
            children.push_back(ui::Rectangle()
                                   .frame(ui::FrameLimits{.idealWidth = test.ideals[index].width, .idealHeight = test.ideals[index].height})
                                   .testTag(std::to_string(index)));
        const ui::LayoutDump dump = ui::layOut(
            ui::LayoutView(InsertBarFlowLayout(test.spacing, test.rowSpacing), std::move(children)).testTag("flow"), test.proposal);
        EXPECT_EQ(dump.find("flow").frame.size, test.size);
        // The loop runs over the expected frames, so a case has to list one frame for each ideal
        // size or the remaining children go unchecked.
        for (std::size_t index = 0; index < test.frames.size(); ++index)
            ui::expectFrame(dump.find(std::to_string(index)), test.frames[index]);
    }
}

// The snippet header's groups: the growing one (its minimum 100) takes what its row leaves.
TEST(InsertBarFlowLayoutTest, TheGrowingChildBreaksAtItsMinimumAndFillsItsRow)
{
    struct GrowingCase {
        std::string name;
        double width;
        std::vector<Rect> frames;
    };
    // With the growing child at its minimum, one row needs 60 + 10 + 100 + 10 + 70 = 250. At 400
    // that fits, and the child takes 400 - 60 - 70 - 20 = 250. At 220 it does not, so the last
    // child wraps to y = 20 + 4 = 24 and the growing one takes 220 - 60 - 10 = 150.
    const std::vector<GrowingCase> cases = {
        {"wide: one row, the growing child takes the rest", 400, {{{0, 0}, {60, 20}}, {{70, 0}, {250, 20}}, {{330, 0}, {70, 20}}}},
        {"narrow: the last child wraps and the growing one fills the first row",
         220,
         {{{0, 0}, {60, 20}}, {{70, 0}, {150, 20}}, {{0, 24}, {70, 20}}}},
    };
    for (const GrowingCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<ui::View> children{
            ui::Rectangle().frame(ui::FrameLimits{.idealWidth = 60, .idealHeight = 20}).testTag("0"),
            ui::Rectangle().frame(ui::FrameLimits{.minWidth = 100, .maxWidth = ui::Proposal::infinity, .idealHeight = 20}).testTag("1"),
            ui::Rectangle().frame(ui::FrameLimits{.idealWidth = 70, .idealHeight = 20}).testTag("2")};
        const ui::LayoutDump dump =
            ui::layOut(ui::LayoutView(InsertBarFlowLayout(10, 4, 1), std::move(children)).testTag("flow"), {test.width, 100});
        // The growing child fills its row up to the proposed width, so the flow reports that width
        // in both cases.
        EXPECT_EQ(dump.find("flow").frame.width(), test.width);
        for (std::size_t index = 0; index < test.frames.size(); ++index)
            ui::expectFrame(dump.find(std::to_string(index)), test.frames[index]);
    }
}

} // namespace
} // namespace tavlo
