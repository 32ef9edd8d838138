// The horizontal forms of the lazy list under real wheel events: a lane of fixed-width cards builds
// only what meets the viewport and one viewport around it, reports its geometry with whether the
// user's wheel moved it, scrolls by offset or id, and a two-row grid fills columns top then
// bottom. Also the drawing and hit order a z-index gives siblings.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/LayoutTesting.h"
#include "Platform/UI/Layout/LazyRowList.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// Lays out horizontal lazy lists in a harness and checks which cards get built, which are reported
// visible and where they land, with each expected position worked out from card widths, insets and
// gaps. The source made by lane reports into a shared Reports, whose lists grow in the order of
// the calls, so the last entry is the current state. A LazyRowListScroller moves the list from
// code, while harness.wheel moves it as the user would. Layout and reports are read after settle
// has run. The last test needs no list: it compares the drawing order and the clicks of two
// overlapping siblings.
struct Reports {
    std::vector<std::size_t> built;
    std::vector<std::vector<std::string>> visible;
    std::vector<LazyRowListGeometry> geometries;
};

// Cards 100 wide, every fifth a 24-wide divider.
std::shared_ptr<LazyRowSource> lane(std::size_t count, const std::shared_ptr<Reports>& reports)
{
    auto source = std::make_shared<LazyRowSource>();
    source->count = count;
    // Indexes 0, 5, 10 and so on are the dividers. With gaps of 10, a group of five therefore
    // takes 24 + 4 × 100 + 5 × 10 = 474 points.
    source->lengthOf = [](std::size_t index) { return index % 5 == 0 ? 24.0 : 100.0; };
    // Ids are written with a hyphen and the test tags below with a space: "card-7" is what the
    // scroller and the visible list use, "card 7" is what the layout dump finds.
    source->idOf = [](std::size_t index) { return "card-" + std::to_string(index); };
    source->rowAt = [](std::size_t index) { return Rectangle().testTag("card " + std::to_string(index)); };
    source->onRowBuilt = [reports](std::size_t index) { reports->built.push_back(index); };
    source->onVisibleIDsChange = [reports](const std::vector<std::string>& ids) { reports->visible.push_back(ids); };
    source->onGeometryChange = [reports](const LazyRowListGeometry& geometry) { reports->geometries.push_back(geometry); };
    return source;
}

// Comparing middles tells whether two cards share a column without relying on the width each was
// given.
double middleX(Rect rect)
{
    return (rect.minX() + rect.maxX()) / 2;
}

// Walks the whole dump and counts the nodes with a card's tag. A card that was not built has no
// node, so this is the number alive now, whereas Reports::built also keeps those since dropped.
std::size_t builtCards(const LayoutDump::Node& node)
{
    std::size_t count = node.testTag.starts_with("card ") ? 1 : 0;
    for (const auto& child : node.children)
        count += builtCards(child);
    return count;
}

// The assumed length equals the 400-wide frame used by these tests. Changing an inset or the
// spacing changes nearly all the positions expected below.
const LazyRowListLayout laneLayout{.startInset = 12, .endInset = 12, .assumedVisibleLength = 400, .axis = Axis::horizontal, .spacing = 10};

TEST(HorizontalLaneTest, OfAThousandCardsOnlyThoseNearTheViewportAreBuiltAndTheWheelIsTheUsers)
{
    const auto reports = std::make_shared<Reports>();
    const auto scroller = std::make_shared<LazyRowListScroller>();
    WidgetHarness harness(LazyRowList(lane(1000, reports), laneLayout, scroller).frame(FixedFrame{400, 60}), {400, 60});
    harness.settle();

    // Card 1 starts after the inset, the divider and one gap: 12 + 24 + 10.
    EXPECT_EQ(harness.dump().find("card 1").frame.minX(), 46);
    // At offset 0 there is nothing to the left, so the viewport and one more to the right reach to
    // 800. Card 8 starts at 740 and card 9 at 850, which makes nine cards, 0 to 8.
    EXPECT_LT(builtCards(harness.dump().root()), 12U);
    // 200 dividers and 800 cards, 999 gaps and both insets.
    ASSERT_FALSE(reports->geometries.empty());
    // The sum is 12 + 4,800 + 80,000 + 9,990 + 12 = 94,814. The full length is known although only
    // a few cards exist, since lengthOf answers without building a card.
    EXPECT_EQ(reports->geometries.back(), (LazyRowListGeometry{0, 400, 12 + 200 * 24.0 + 800 * 100.0 + 999 * 10.0 + 12, false}));
    // [0, 400) shows cards 0 to 3 whole: card 3 spans [266, 366), card 4 [376, 476).
    ASSERT_FALSE(reports->visible.empty());
    EXPECT_EQ(reports->visible.back(), (std::vector<std::string>{"card-0", "card-1", "card-2", "card-3"}));

    harness.wheel({200, 30}, 1);
    harness.settle();
    // Makes sure the wheel really moved the lane; otherwise the flag checked next would belong to
    // a report from before it.
    ASSERT_GT(reports->geometries.back().offset, 0);
    EXPECT_TRUE(reports->geometries.back().byUser);

    scroller->setOffset(50'000);
    harness.settle();
    EXPECT_EQ(reports->geometries.back().offset, 50'000);
    // The wheel set this flag a moment ago, so it must describe the latest move and not stick once
    // the user has scrolled.
    EXPECT_FALSE(reports->geometries.back().byUser);
    // In mid-lane there is a viewport of margin on both sides: 1,200 points at 474 per five cards
    // is about 13, plus those cut at the edges.
    EXPECT_LT(builtCards(harness.dump().root()), 16U);
    // Counts the builds at both places together. Jumping to 50,000 must not build the hundred and
    // more cards passed on the way.
    EXPECT_LT(reports->built.size(), 40U);
}

TEST(HorizontalLaneTest, ScrollingToACardMovesAsLittleAsShowsItFromEitherSide)
{
    const auto reports = std::make_shared<Reports>();
    const auto scroller = std::make_shared<LazyRowListScroller>();
    WidgetHarness harness(LazyRowList(lane(100, reports), laneLayout, scroller).frame(FixedFrame{400, 60}), {400, 60});
    harness.settle();
    // Card 7 spans [630, 730) (card 4 ends at 476, divider 5 spans [486, 510)): its end meets the edge.
    scroller->scrollTo("card-7");
    harness.settle();
    // 730 - 400 = 330 is the smallest offset that shows the card's end. Aligning its start instead
    // would have given 630.
    EXPECT_EQ(scroller->geometry()->offset, 330);
    scroller->scrollTo("card-6"); // [520, 620): already whole
    harness.settle();
    EXPECT_EQ(scroller->geometry()->offset, 330);
    scroller->scrollTo("card-1"); // [46, 146): its start meets the edge
    harness.settle();
    // The offset is the card's own start, so the inset before the lane is scrolled out of sight.
    EXPECT_EQ(scroller->geometry()->offset, 46);
}

TEST(HorizontalLaneTest, RightToLeftTheLaneStartsAtTheRightEdge)
{
    const auto reports = std::make_shared<Reports>();
    const EnvironmentValues environment = EnvironmentValues{}.with(env::layoutDirection, LayoutDirection::rightToLeft);
    WidgetHarness harness(LazyRowList(lane(20, reports), laneLayout, std::make_shared<LazyRowListScroller>()).frame(FixedFrame{400, 60}),
                          {400, 60}, environment);
    harness.settle();
    // Mirrored in the 400-wide frame, the distance of 46 is measured from the right: card 1 spans
    // [254, 354).
    EXPECT_EQ(harness.dump().find("card 1").frame.maxX(), 400 - 46);
}

TEST(HorizontalLaneTest, TwoRowsFillEachColumnTopThenBottomAndReportBothItems)
{
    const auto reports = std::make_shared<Reports>();
    const auto items = lane(9, reports);
    // Gives the items one width before they are paired, so that the narrow dividers of lane do not
    // upset the column positions below.
    items->lengthOf = [](std::size_t) { return 100.0; };
    WidgetHarness harness(
        LazyRowList(twoRowColumns(items, 20, 4), laneLayout, std::make_shared<LazyRowListScroller>()).frame(FixedFrame{400, 60}),
        {400, 60});
    harness.settle();
    const LayoutDump dump = harness.dump();
    const Rect first = dump.find("card 0").frame;
    const Rect second = dump.find("card 1").frame;
    const Rect third = dump.find("card 2").frame;
    EXPECT_EQ(middleX(first), middleX(second));
    EXPECT_LT(first.minY(), second.minY());
    // One column of 100 and one gap of 10.
    EXPECT_EQ(middleX(third) - middleX(first), 110);
    // Columns [12, 112), [122, 222), [232, 332) show whole; the fourth ends at 442.
    ASSERT_FALSE(reports->visible.empty());
    // The list scrolls by columns but reports the ids of the items in them: three whole columns
    // give six ids.
    EXPECT_EQ(reports->visible.back(), (std::vector<std::string>{"card-0", "card-1", "card-2", "card-3", "card-4", "card-5"}));
    // The ninth item sits alone in the fifth column, [452, 552). That is outside the viewport but
    // within the margin, so the card exists and can be found.
    EXPECT_EQ(middleX(dump.find("card 8").frame), 12 + 4 * 110 + 50);
}

TEST(ZIndexTest, ARaisedSiblingIsDrawnOverTheOthersAndTakesTheirClicks)
{
    constexpr Color below{0, 0, 1, 1};
    constexpr Color raised{1, 0, 0, 1};
    int raisedTaps = 0;
    int belowTaps = 0;
    // The raised one hangs 20 points into the one after it.
    const View column = VStack(VStackLayout{.spacing = 0},
                               {zIndex(Rectangle()
                                           .fill(raised)
                                           .frame(FixedFrame{100, 40})
                                           .overlay(Rectangle().fill(raised).frame(FixedFrame{100, 20}).offset(0, 30))
                                           .onTap([&](int, EventModifiers) { ++raisedTaps; }),
                                       1),
                                Rectangle().fill(below).frame(FixedFrame{100, 40}).onTap([&](int, EventModifiers) { ++belowTaps; })});
    // Checks the drawing order on the display list alone, before any widget is involved.
    const DisplayList list = drawn(column, Proposal{100, 80});
    const auto fills = list.all<FillItem>();
    ASSERT_EQ(fills.size(), 3U);
    // Later items are drawn over earlier ones. In plain child order the blue fill of the second
    // sibling would come last; the z-index moves the raised sibling's fills behind it in the list,
    // and so on top.
    EXPECT_EQ(std::get<Color>(fills.back()->paint), raised);

    WidgetHarness harness(column, {100, 80});
    harness.settle();
    // The overlay is centred at y 10 to 30 and moved down by 30, so it covers 40 to 60. At y = 55
    // it overlaps the second sibling, which spans 40 to 80, and the raised one must win.
    harness.click({50, 55});
    harness.settle();
    EXPECT_EQ(raisedTaps, 1);
    EXPECT_EQ(belowTaps, 0);
    // y = 75 is below the overhang, so the lower sibling still gets clicks where nothing covers
    // it.
    harness.click({50, 75});
    harness.settle();
    EXPECT_EQ(belowTaps, 1);
}

} // namespace
} // namespace tavlo::ui
