// The horizontal scroll view: ten 100-point cells in a 250-point view, scrolled by requests to
// show one cell whole with the least movement, from either leading edge, and never on first show.
#include "LayoutTesting.h"

#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/HorizontalScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlo::ui {
namespace {

struct Request {
    Observable<ScrollTarget> target{ScrollTarget{0, 0}};
};

struct Cells {
    std::shared_ptr<Request> request;

    View body(Context& context) const
    {
        context.observe(request->target);
        std::vector<View> cells;
        for (int index = 0; index < 10; ++index)
            cells.push_back(
                Rectangle().fill(Color{}).frame(FixedFrame{.width = 100, .height = 20}).testTag("cell." + std::to_string(index)).id(index));
        return HorizontalScrollView(HStack(HStackLayout{.spacing = 0}, std::move(cells)), request->target.get()).testTag("strip");
    }
    bool operator==(const Cells&) const = default;
};

class HorizontalScrollViewTest : public ::testing::Test {
protected:
    void show(LayoutDirection direction, ScrollTarget initial)
    {
        request->target.set(initial);
        tree.emplace(View(Cells{request}), executor, measurer, EnvironmentValues().with(env::layoutDirection, direction));
        tree->layout({250, 40});
    }

    // The cell's leading x in the view after asking for `cell` with a new request number.
    double scrollTo(int cell)
    {
        const ScrollTarget now = request->target.get();
        request->target.set(ScrollTarget{cell, now.request + 1});
        executor.runUntilIdle();
        tree->layout({250, 40});
        return tree->dump().find("cell." + std::to_string(cell)).frame.minX();
    }

    double xOf(int cell) { return tree->dump().find("cell." + std::to_string(cell)).frame.minX(); }

    const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    std::shared_ptr<Request> request = std::make_shared<Request>();
    std::optional<ViewTree> tree;
};

TEST_F(HorizontalScrollViewTest, TakesTheOfferedWidthAndTheContentsHeight)
{
    show(LayoutDirection::leftToRight, {0, 0});
    const Rect strip = tree->dump().find("strip").frame;
    EXPECT_EQ(strip.width(), 250);
    EXPECT_EQ(strip.height(), 20);
}

TEST_F(HorizontalScrollViewTest, ARequestScrollsTheLeastThatShowsTheCellWhole)
{
    show(LayoutDirection::leftToRight, {7, 3});
    EXPECT_EQ(xOf(0), 0) << "the request seen on first show is not served";
    EXPECT_EQ(scrollTo(5), 150) << "cell 5 ends at the trailing edge";
    EXPECT_EQ(scrollTo(4), 50) << "already whole: nothing moves";
    EXPECT_EQ(scrollTo(1), 0) << "before the view: it starts at the leading edge";
    EXPECT_EQ(scrollTo(9), 150) << "the last cell: the content's end";
    request->target.set(ScrollTarget{42, 99});
    executor.runUntilIdle();
    tree->layout({250, 40});
    EXPECT_EQ(xOf(9), 150) << "an identity nobody has: nothing moves";
}

TEST_F(HorizontalScrollViewTest, RightToLeftCountsFromTheRightEdge)
{
    show(LayoutDirection::rightToLeft, {0, 0});
    EXPECT_EQ(xOf(0), 150) << "the first cell at the right";
    EXPECT_EQ(scrollTo(5), 0) << "cell 5 whole at the left edge";
    EXPECT_EQ(scrollTo(0), 150);
}

TEST(OffsetShowingTest, MovesAsLittleAsItCan)
{
    struct Case {
        double leading, width, offset, viewport, expected;
    };
    const Case cases[] = {
        {0, 100, 0, 250, 0}, // visible
        {200, 100, 0, 250, 50}, // past the end: align trailing
        {50, 100, 100, 250, 50}, // before the start: align leading
        {0, 400, 100, 250, 0}, // wider than the view and cut at the start: its leading edge
        {300, 400, 0, 250, 300}, // wider than the view, after it: its leading edge, never past
    };
    for (const Case& c : cases)
        EXPECT_EQ(offsetShowing(c.leading, c.width, c.offset, c.viewport), c.expected) << c.leading << " " << c.width;
}

} // namespace
} // namespace tavlo::ui
