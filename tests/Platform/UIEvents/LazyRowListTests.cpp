// The fixed-height lazy list under real wheel events: only the rows meeting the visible part and
// one visible height around it are built and evaluated, scrolling inside that window evaluates no
// row, scroll requests by id move as little as needed, the geometry and the fully visible ids are
// reported as they change, and the rows not built stand in for their items to a screen reader.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/LayoutTesting.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Layout/LazyRowList.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    // The rows asked of the source.
    std::vector<std::size_t> asked;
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
    source->rowAt = [counters](std::size_t index) {
        counters->asked.push_back(index);
        return View(CountedRow{counters, index});
    };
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
    WidgetHarness harness(
        LazyRowList(numberedSource(10'000, counters), {.startInset = 6, .assumedVisibleLength = 100}, scroller).frame(FixedFrame{200, 100}),
        {200, 100});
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

// A list of 200 rows, each tenth a day label and the others items: the rows not built stand in for
// their items, so a screen reader counts all 180 and finds a built item at its place in the whole.
TEST(LazyRowListTest, TheRowsNotBuiltStandInForTheirItemsSoTheWholeListCounts)
{
    const auto isItem = [](std::size_t index) { return index % 10 != 0; };
    auto source = std::make_shared<LazyRowSource>();
    source->count = 200;
    source->lengthOf = [](std::size_t) { return 20.0; };
    source->idOf = [](std::size_t index) { return "id-" + std::to_string(index); };
    source->rowAt = [isItem](std::size_t index) {
        const View text = Text("row " + std::to_string(index));
        return isItem(index) ? text.accessibilityAddTraits(AccessibilityTraits::listItem)
                             : text.accessibilityAddTraits(AccessibilityTraits::header);
    };
    source->listItemsIn = [isItem](std::size_t index) -> std::size_t { return isItem(index) ? 1 : 0; };
    const auto scroller = std::make_shared<LazyRowListScroller>();
    WidgetHarness harness(LazyRowList(source, {.assumedVisibleLength = 100}, scroller)
                              .accessibilityElement(AccessibilityChildBehavior::contain)
                              .accessibilityAddTraits(AccessibilityTraits::list)
                              .accessibilityLabel("Clips")
                              .frame(FixedFrame{200, 100}),
                          {200, 100});
    const auto placeAmongItems = [&](const std::string& label) -> std::optional<std::size_t> {
        harness.settle();
        const AccessibilityElement* list = harness.widget().accessibilityTree().find("Clips");
        std::vector<const AccessibilityElement*> items;
        for (const AccessibilityElement& child : list->children)
            if (child.role == AccessibilityRole::listItem)
                items.push_back(&child);
        EXPECT_EQ(items.size(), 180u);
        const auto found = std::ranges::find_if(items, [&](const AccessibilityElement* item) { return item->label == label; });
        return found == items.end() ? std::nullopt : std::optional(std::size_t(found - items.begin()));
    };
    EXPECT_EQ(placeAmongItems("row 1"), 0u);
    scroller->setOffset(2'100);
    // Row 105 comes after 105 rows, 11 of them labels.
    EXPECT_EQ(placeAmongItems("row 105"), 94u);
    EXPECT_EQ(placeAmongItems("row 1"), std::nullopt) << "the first rows are no longer built";
}

// The list of whichever source the model holds now.
struct SwappedList {
    std::shared_ptr<Observable<std::shared_ptr<const LazyRowSource>>> rows;
    std::shared_ptr<LazyRowListScroller> scroller;

    View body(Context& context) const
    {
        context.observe(*rows);
        return LazyRowList(rows->get(), {.startInset = 6, .assumedVisibleLength = 100, .overscan = 40}, scroller);
    }
    bool operator==(const SwappedList&) const = default;
};

TEST(LazyRowListTest, RowsThatStayAreNotAskedForAgainAndASourceThatAppendsBuildsOnlyWhatItAdded)
{
    const auto counters = std::make_shared<Counters>();
    const auto scroller = std::make_shared<LazyRowListScroller>();
    const auto first = numberedSource(30, counters);
    const auto rows = std::make_shared<Observable<std::shared_ptr<const LazyRowSource>>>(first);
    WidgetHarness harness(View(SwappedList{rows, scroller}).frame(FixedFrame{200, 100}), {200, 100});
    harness.settle();
    // 100 points visible and 40 ahead: rows 0 to 5 reach 134 points.
    EXPECT_EQ(builtTags(harness.dump().root()).size(), 6U);

    // A short scroll asks only for the rows it brings in; the rows that stay are only moved.
    scroller->setOffset(60);
    harness.settle();
    const std::set<std::size_t> shown(counters->asked.begin(), counters->asked.end());
    EXPECT_EQ(counters->asked.size(), shown.size()) << "a row that stayed in the window was asked for again";
    const Rect moved = harness.dump().find("row 3").frame;
    EXPECT_EQ((moved.minY() + moved.maxY()) / 2, 6 + 40 + 2 * 20 + 10 - 60);

    // Ten rows appended: the built rows stay as they were (none asked for or evaluated again),
    // and the rows appended are placed after the others.
    counters->asked.clear();
    counters->evaluated.clear();
    auto appended = numberedSource(40, counters);
    appended->extends = first;
    rows->set(appended);
    harness.settle();
    EXPECT_TRUE(counters->asked.empty());
    EXPECT_TRUE(counters->evaluated.empty());
    scroller->scrollTo("id-39");
    harness.settle();
    // Rows 0 to 39 take 40 × 20 + 4 × 20 = 880 points after the top inset.
    EXPECT_EQ(scroller->geometry()->contentLength, 6 + 880);
    const Rect last = harness.dump().find("row 39").frame;
    EXPECT_EQ((last.minY() + last.maxY()) / 2, 100 - 10);

    // A source that says it extends another than the one shown is placed anew.
    auto unrelated = numberedSource(5, counters);
    unrelated->extends = first;
    rows->set(unrelated);
    harness.settle();
    EXPECT_EQ(scroller->geometry()->contentLength, 6 + 40 + 4 * 20);
    EXPECT_EQ(builtTags(harness.dump().root()).size(), 5U);
}

// A list longer than its view whose rows are replaced (new clips on top of a full palette) sits
// where it was, and still tells which rows it shows now.
TEST(LazyRowListTest, RowsReplacedUnderAFullViewThatStaysAreToldAsTheOnesShown)
{
    const auto counters = std::make_shared<Counters>();
    const auto rows = std::make_shared<Observable<std::shared_ptr<const LazyRowSource>>>(numberedSource(30, counters));
    WidgetHarness harness(View(SwappedList{rows, std::make_shared<LazyRowListScroller>()}).frame(FixedFrame{200, 100}), {200, 100});
    harness.settle();
    ASSERT_FALSE(counters->visibleReports.empty());
    ASSERT_EQ(counters->visibleReports.back().front(), "id-0");

    auto replaced = numberedSource(30, counters);
    replaced->idOf = [](std::size_t index) { return "new-" + std::to_string(index); };
    rows->set(replaced);
    harness.settle();
    ASSERT_FALSE(counters->visibleReports.back().empty());
    EXPECT_EQ(counters->visibleReports.back().front(), "new-0");
    EXPECT_EQ(counters->visibleReports.back().size(), counters->visibleReports.front().size());
}

TEST(LazyRowListTest, ScrollingToARowMovesAsLittleAsShowsIt)
{
    const auto counters = std::make_shared<Counters>();
    const auto scroller = std::make_shared<LazyRowListScroller>();
    // Requested before the list appears: served when it does.
    scroller->scrollTo("id-20");
    WidgetHarness harness(
        LazyRowList(numberedSource(100, counters), {.startInset = 6, .assumedVisibleLength = 100}, scroller).frame(FixedFrame{200, 100}),
        {200, 100});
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
