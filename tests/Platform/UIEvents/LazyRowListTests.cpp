// The fixed-height lazy list under real wheel events: only the rows meeting the visible part and
// one visible height around it are built and evaluated, scrolling inside that window evaluates no
// row, scroll requests by id move as little as needed, and the geometry and the fully visible ids
// are reported as they change.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/LayoutTesting.h"
#include "Platform/UI/LazyRowList.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

struct Counters {
    int evaluations = 0;
    std::vector<std::size_t> evaluated;
    std::set<std::size_t> built;
    std::vector<std::vector<std::string>> visibleReports;
    std::vector<LazyRowListGeometry> geometries;
};

struct CountedRow {
    std::shared_ptr<Counters> counters;
    std::size_t index = 0;

    View body(Context&) const
    {
        ++counters->evaluations;
        counters->evaluated.push_back(index);
        return Text("row " + std::to_string(index)).testTag("row " + std::to_string(index));
    }
    bool operator==(const CountedRow&) const = default;
};

// Rows of 20 points, every tenth a 40-point one.
std::shared_ptr<LazyRowSource> numberedSource(std::size_t count, const std::shared_ptr<Counters>& counters)
{
    auto source = std::make_shared<LazyRowSource>();
    source->count = count;
    source->lengthOf = [](std::size_t index) { return index % 10 == 0 ? 40.0 : 20.0; };
    source->idOf = [](std::size_t index) { return "id-" + std::to_string(index); };
    source->rowAt = [counters](std::size_t index) { return View(CountedRow{counters, index}); };
    source->onRowBuilt = [counters](std::size_t index) { counters->built.insert(index); };
    source->onVisibleIDsChange = [counters](const std::vector<std::string>& ids) { counters->visibleReports.push_back(ids); };
    source->onGeometryChange = [counters](const LazyRowListGeometry& geometry) { counters->geometries.push_back(geometry); };
    return source;
}

std::vector<std::string> builtTags(const LayoutDump::Node& node)
{
    std::vector<std::string> tags;
    if (node.testTag.starts_with("row "))
        tags.push_back(node.testTag);
    for (const auto& child : node.children) {
        auto inner = builtTags(child);
        tags.insert(tags.end(), inner.begin(), inner.end());
    }
    return tags;
}

TEST(LazyRowListTest, RowsMeetingARangeByTheirEnds)
{
    const std::vector<double> ends{40, 60, 80, 100};
    struct Case {
        double top;
        double bottom;
        std::pair<std::size_t, std::size_t> rows;
    };
    for (const Case& c : {Case{-100, 0, {0, 0}}, Case{0, 1, {0, 1}}, Case{39, 41, {0, 2}}, Case{40, 60, {1, 2}}, Case{-10, 1000, {0, 4}},
                          Case{100, 200, {4, 4}}, Case{59.5, 60.5, {1, 3}}})
        EXPECT_EQ(rowsMeeting(ends, c.top, c.bottom), c.rows) << c.top << " to " << c.bottom;
    EXPECT_EQ(rowsMeeting({}, 0, 100), (std::pair<std::size_t, std::size_t>{0, 0}));
}

TEST(LazyRowListTest, OfTenThousandRowsOnlyTheWindowIsEverBuiltAndScrollingInsideItEvaluatesNoRow)
{
    const auto counters = std::make_shared<Counters>();
    const auto scroller = std::make_shared<LazyRowListScroller>();
    WidgetHarness harness(LazyRowList(numberedSource(10'000, counters), {.startInset = 6, .assumedVisibleLength = 100}, scroller).frame(FixedFrame{200, 100}), {200, 100});
    harness.settle();
    // 100 points visible and 100 below (nothing above the top): rows 0 to 9 reach 220 points.
    const int firstEvaluations = counters->evaluations;
    EXPECT_LE(firstEvaluations, 12);
    EXPECT_EQ(builtTags(harness.dump().root()).size(), static_cast<std::size_t>(firstEvaluations));
    const Rect second = harness.dump().find("row 1").frame;
    EXPECT_EQ((second.minY() + second.maxY()) / 2, 56); // 6 + 40, centred in 20
    ASSERT_FALSE(counters->geometries.empty());
    EXPECT_EQ(counters->geometries.back(), (LazyRowListGeometry{0, 100, 6 + 220'000}));
    // Rows 0 to 2 lie within [6, 86); row 3 ends at 106, 70 % of it shows.
    ASSERT_FALSE(counters->visibleReports.empty());
    EXPECT_EQ(counters->visibleReports.back(), (std::vector<std::string>{"id-0", "id-1", "id-2"}));

    // Down to the middle by offset: only rows there are built, never the ones passed over.
    scroller->setOffset(100'000);
    harness.settle();
    const std::vector<std::string> middle = builtTags(harness.dump().root());
    ASSERT_FALSE(middle.empty());
    EXPECT_LT(middle.size(), 20U);
    EXPECT_LT(counters->built.size(), 40U);
    EXPECT_EQ(counters->geometries.back().offset, 100'000);

    // Scrolling evaluates only the rows coming into the window, never one that stays built.
    const std::set<std::string> before(middle.begin(), middle.end());
    counters->evaluated.clear();
    harness.wheel({100, 50}, 1);
    harness.settle();
    const std::vector<std::string> after = builtTags(harness.dump().root());
    EXPECT_NE(std::vector<std::string>(before.begin(), before.end()), after);
    for (const std::size_t index : counters->evaluated)
        EXPECT_FALSE(before.contains("row " + std::to_string(index))) << index;
    EXPECT_GT(counters->geometries.size(), 2U);
}

TEST(LazyRowListTest, ScrollingToARowMovesAsLittleAsShowsIt)
{
    const auto counters = std::make_shared<Counters>();
    const auto scroller = std::make_shared<LazyRowListScroller>();
    // Requested before the list appears: served when it does.
    scroller->scrollTo("id-20");
    WidgetHarness harness(LazyRowList(numberedSource(100, counters), {.startInset = 6, .assumedVisibleLength = 100}, scroller).frame(FixedFrame{200, 100}), {200, 100});
    harness.settle();
    // Row 20 (a 40-point one) spans [6 + 440, 6 + 480): its bottom meets the bottom edge.
    EXPECT_EQ(scroller->geometry()->offset, 386);
    const Rect row = harness.dump().find("row 20").frame;
    EXPECT_EQ((row.minY() + row.maxY()) / 2, 80);

    scroller->scrollTo("id-19"); // already whole on screen
    harness.settle();
    EXPECT_EQ(scroller->geometry()->offset, 386);
    scroller->scrollTo("id-2"); // above: its top meets the top edge
    harness.settle();
    EXPECT_EQ(scroller->geometry()->offset, 66);
    scroller->scrollTo("no such row");
    harness.settle();
    EXPECT_EQ(scroller->geometry()->offset, 66);
}

} // namespace
} // namespace tavlo::ui
