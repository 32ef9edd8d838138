// Views that run code as they appear, change and leave, and that report where layout put them:
// tasks bound to an id, change and appearance actions, and frames in named coordinate spaces.
#include "LayoutTesting.h"

#include "Platform/Concurrency/Task.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using ::testing::UnorderedElementsAre;

// Loads something for a clip: logs its start, then its end or its cancellation.
Task<void> load(VirtualClock* clock, std::vector<std::string>* log, std::string id)
{
    // Logged from inside the coroutine, so the entry shows that the task really ran and was not
    // merely created.
    log->push_back("start " + id);
    // The sleep gives false when the task is cancelled, and the coroutine then carries on to log
    // its end. That needs the executor to run once more after the cancellation.
    bool finished = co_await clock->sleep(Duration::seconds(1));
    log->push_back((finished ? "done " : "cancelled ") + id);
}

// Holds what the tasks point into. The views capture this fixture's address, so it must be
// declared before the tree and outlive it.
struct TaskFixture {
    static inline const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    VirtualClock clock;
    std::vector<std::string> log;

    View row(const std::string& clip)
    {
        // The clip serves as text, task id and log name at once, so a different clip means a new
        // id.
        return Text(clip).task(clip, [this, clip] { return load(&clock, &log, clip); });
    }
};

TEST(LifecycleTest, ATaskStartsWithItsViewRestartsForANewIdAndEndsWithTheView)
{
    TaskFixture fixture;
    ViewTree tree(fixture.row("a"), fixture.executor, fixture.measurer);
    fixture.executor.runUntilIdle();
    EXPECT_EQ(fixture.log, std::vector<std::string>{"start a"});

    tree.setRoot(fixture.row("a"));
    fixture.executor.runUntilIdle();
    EXPECT_EQ(fixture.log.size(), 1u) << "the same id keeps its task";

    tree.setRoot(fixture.row("b"));
    fixture.executor.runUntilIdle();
    // Ten milliseconds are far less than the one second "b" sleeps, so it is still running when
    // the log is compared.
    fixture.clock.advance(Duration::milliseconds(10), fixture.executor);
    // The order is left open, because the old task's end and the new one's start may come either
    // way round; the number of entries is still fixed at three.
    EXPECT_THAT(fixture.log, UnorderedElementsAre("start a", "cancelled a", "start b"));

    tree.setRoot(Text("empty"));
    fixture.executor.runUntilIdle();
    EXPECT_EQ(fixture.log.back(), "cancelled b");

    tree.setRoot(fixture.row("c"));
    fixture.executor.runUntilIdle();
    // Advancing takes the executor and runs what the clock wakes, so no further runUntilIdle is
    // needed before the log is read.
    fixture.clock.advance(Duration::seconds(1), fixture.executor);
    EXPECT_EQ(fixture.log.back(), "done c") << "a task left alone runs to its end";
}

TEST(LifecycleTest, AppearanceAndChangeActionsRunAfterTheEvaluationThatCausedThem)
{
    static const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    std::vector<std::string> log;
    // The disappear action copies its value, so its log entry tells which evaluation's action was
    // run.
    auto view = [&](int value, bool initial) {
        return Text("row")
            .onChange(
                value,
                [&](const int& old, const int& now) { log.push_back("changed " + std::to_string(old) + " to " + std::to_string(now)); },
                initial)
            .onAppear([&] { log.push_back("appeared"); })
            .onDisappear([&log, value] { log.push_back("disappeared " + std::to_string(value)); });
    };
    ViewTree tree(view(1, false), executor, measurer);
    EXPECT_TRUE(log.empty()) << "nothing runs during evaluation";
    executor.runUntilIdle();
    EXPECT_EQ(log, std::vector<std::string>{"appeared"});

    tree.setRoot(view(1, false));
    // The first of these two roots repeats the value 1 and logs nothing; the second goes from 1 to
    // 2. Appearance is not logged again, since the view stays in the tree.
    tree.setRoot(view(2, false));
    executor.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"appeared", "changed 1 to 2"}));

    tree.setRoot(Text("gone"));
    executor.runUntilIdle();
    EXPECT_EQ(log.back(), "disappeared 2") << "the latest action runs when the view leaves";

    log.clear();
    tree.setRoot(view(7, true));
    executor.runUntilIdle();
    // There is no earlier value on first show, so the action gets 7 as both old and new.
    EXPECT_EQ(log, (std::vector<std::string>{"appeared", "changed 7 to 7"})) << "an initial change runs when the view appears";
}

TEST(GeometryTest, AFrameInANamedSpaceIsReportedOncePerChange)
{
    static const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    std::vector<Rect> inShelf;
    std::vector<Rect> inRoot;
    // The header height moves the card within the named space, while the margin moves that whole
    // space within the root. The two can thus be varied apart.
    auto view = [&](double headerHeight, double margin) {
        View card = Rectangle().frame(FixedFrame{40, 20}).onGeometry("tavlo.floatingShelf", [&](Rect frame) { inShelf.push_back(frame); });
        View marker = Rectangle().frame(FixedFrame{10, 10}).onGeometry("nowhere", [&](Rect frame) { inRoot.push_back(frame); });
        return VStack({.spacing = 0}, {Rectangle().frame(FixedFrame{40, headerHeight}), card, marker})
            .coordinateSpace("tavlo.floatingShelf")
            .padding(margin);
    };
    ViewTree tree(view(30, 10), executor, measurer);
    auto layOutAndReport = [&] {
        // Reports arrive through the executor, so the vectors are complete only after layout and
        // an idle run.
        tree.layout({200, 200});
        executor.runUntilIdle();
    };
    layOutAndReport();
    // The root takes its own size, so the stack starts at the margin.
    EXPECT_EQ(inShelf, (std::vector<Rect>{{{0, 30}, {40, 20}}}));
    // The 10-point marker is centred in the 40-point stack: 10 of margin plus 15 is 25 across, and
    // 10 + 30 + 20 is 60 down.
    EXPECT_EQ(inRoot, (std::vector<Rect>{{{25, 60}, {10, 10}}})) << "a space no view names is the root's";

    layOutAndReport();
    tree.setRoot(view(30, 20));
    layOutAndReport();
    EXPECT_EQ(inShelf.size(), 1u) << "laying out again, or moving the whole space, changes nothing in it";
    // The wider margin shifts the marker in the root to (35, 70), which is its second report; the
    // repeated layout before it added none.
    EXPECT_EQ(inRoot.size(), 2u);

    tree.setRoot(view(50, 20));
    layOutAndReport();
    EXPECT_EQ(inShelf.back(), (Rect{{0, 50}, {40, 20}}));
    EXPECT_EQ(inShelf.size(), 2u);
}

} // namespace
} // namespace tavlo::ui
