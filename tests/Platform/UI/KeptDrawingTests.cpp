// The drawing a scroll view keeps of its content: reused while nothing inside changed, and drawn
// anew after an evaluation inside, a placement anew, a scroll or a selection of its text.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

struct Counter {
    Observable<int>* value;
    std::string name;

    View body(Context& context) const
    {
        context.observe(*value);
        return Text(name + " " + std::to_string(value->get())).frame(FixedFrame{.width = 100, .height = 20});
    }
    bool operator==(const Counter&) const = default;
};

// Two counters, one beside a scroll view and one among its rows, and a selectable text.
View window(Observable<int>& outside, Observable<int>& inside)
{
    std::vector<View> rows{View(Counter{&inside, "Inside"})};
    for (int index = 0; index < 8; ++index)
        rows.push_back(Text("Row " + std::to_string(index)).frame(FixedFrame{.width = 100, .height = 20}));
    return HStack(HStackLayout{.spacing = 0},
                  {View(Counter{&outside, "Outside"}),
                   ScrollView(VStack(VStackLayout{.spacing = 0}, std::move(rows)).textSelection(true))
                       .frame(FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .maxHeight = 60})});
}

struct Window {
    FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    Observable<int> outside{1};
    Observable<int> inside{1};
    ViewTree tree{window(outside, inside), executor, measurer};
    EventRouter router{tree};

    std::string drawing(double width = 200)
    {
        executor.runUntilIdle();
        tree.layout(Proposal::exactly({width, 60}));
        return tree.displayList().dump();
    }
};

// What a tree made afresh for the counters' values draws.
std::string drawnAfresh(int outside, int inside, double width = 200)
{
    Window fresh;
    fresh.outside.set(outside);
    fresh.inside.set(inside);
    return fresh.drawing(width);
}

TEST(KeptDrawing, AScrollViewDrawsItsContentAsItIsAfterEveryKindOfChange)
{
    Window shown;
    const std::string first = shown.drawing();
    EXPECT_EQ(first, drawnAfresh(1, 1));

    shown.outside.set(2);
    EXPECT_EQ(shown.drawing(), drawnAfresh(2, 1)) << "a change beside the scroll view";
    shown.inside.set(2);
    EXPECT_EQ(shown.drawing(), drawnAfresh(2, 2)) << "a change among its rows";
    EXPECT_EQ(shown.drawing(300), drawnAfresh(2, 2, 300)) << "a wider window, which places the rows anew";

    const std::string unscrolled = shown.drawing();
    ASSERT_TRUE(shown.router.wheel({150, 30}, 20));
    const std::string scrolled = shown.drawing();
    EXPECT_NE(scrolled, unscrolled) << "a scroll";

    // Across "Row 1", which the scroll moved to the top of the view.
    shown.router.pointerPressed({131, 10}, 1, {});
    shown.router.pointerMoved({145, 10});
    shown.router.pointerReleased({158, 10}, {});
    EXPECT_NE(shown.drawing(), scrolled) << "a selection of its text";
}

} // namespace
} // namespace tavlo::ui
