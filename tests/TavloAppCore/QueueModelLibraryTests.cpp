// The queue model over the real queue controller and the queue's table in a temporary library, fed
// the controller's states as the root model feeds them.
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloQueue/QueueController.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/QueueRepository.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The model is held weakly, so this loop does not keep it alive. The parameters are taken by value
// because the coroutine outlives the call that starts it.
Task<void> follow(AsyncStream<QueueState> states, std::weak_ptr<QueueModel> weak)
{
    for (;;) {
        const std::optional<QueueState> next = co_await states.next();
        // Locked after the wait and released with each round. A strong pointer held across the
        // wait would keep the model alive until another state came.
        const std::shared_ptr<QueueModel> model = weak.lock();
        if (!next || !model)
            co_return;
        model->receive(*next);
    }
}

class QueueModelLibraryTest : public testing::AppCoreTest {
protected:
    QueueModelLibraryTest() { following = spawn(main, follow(controller->stateChanges(), model)); }
    ~QueueModelLibraryTest() override
    {
        // Following stops first, then the pending saves are written while the library still
        // exists, and the model goes last.
        following.cancel();
        run(controller->flushSaves());
        // The notice timers end once the model is gone.
        model.reset();
        main.runUntilIdle();
    }

    // Runs the model's commands, then waits for the state they lead to.
    void settleOn(const std::function<bool(const QueueState&)>& condition)
    {
        // Finished commands do not mean that the model knows the result: the state travels through
        // the controller's stream and follow(). Hence the second wait, on the model's own state.
        run(model->waitForCommands());
        ASSERT_TRUE(runUntil([&] { return condition(model->state.get()); }));
    }

    // Declared first and so destroyed last, after the controller whose repository works on its
    // database.
    testing::LibraryFixture library;
    std::shared_ptr<QueueController> controller = QueueController::make(std::make_shared<QueueRepository>(library.database), time, main);
    // Made without preferences and from the state the controller has at this moment.
    std::shared_ptr<QueueModel> model = QueueModel::make(controller, nullptr, run(controller->state()), main, clock);
    TaskHandle following;
};

TEST_F(QueueModelLibraryTest, AQueueIsCollectedSteppedThroughEndedAndBroughtBack)
{
    model->start();
    // The blank text is dropped, so four texts make three entries.
    model->enqueueTexts({"one", "  ", "two", "three"});
    settleOn([](const QueueState& state) { return state.isCollecting && state.entries.size() == 3; });
    EXPECT_EQ(model->phase(), QueuePhase::collecting(3));

    model->finishCollecting();
    settleOn([](const QueueState& state) { return !state.isCollecting; });
    EXPECT_EQ(model->phase(), QueuePhase::ready(3));

    model->skip();
    settleOn([](const QueueState& state) { return state.cursor == 1; });
    EXPECT_EQ(model->phase(), QueuePhase::delivering(1, 3));
    EXPECT_EQ(model->upcomingEntry()->label, "two");

    model->back();
    settleOn([](const QueueState& state) { return state.cursor == 0; });
    EXPECT_EQ(model->phase(), QueuePhase::ready(3));

    model->skip();
    settleOn([](const QueueState& state) { return state.cursor == 1; });
    model->stop();
    settleOn([](const QueueState& state) { return state.entries.empty(); });
    // Three entries with the cursor at 1 leave two that were not pasted.
    EXPECT_EQ(model->notice.get(), QueueNotice::ended(2));
    EXPECT_EQ(model->phase(), QueuePhase::none());

    model->undoEnd();
    settleOn([](const QueueState& state) { return state.entries.size() == 3; });
    EXPECT_EQ(model->notice.get(), std::nullopt);
    // The undo brings back the position as well as the entries, so "two" is next again and not
    // "one".
    EXPECT_EQ(model->phase(), QueuePhase::delivering(1, 3));
    EXPECT_EQ(model->upcomingEntry()->label, "two");
}

TEST_F(QueueModelLibraryTest, TakingTheLastEntryFinishesAndEndsTheQueue)
{
    model->enqueueTexts({"only"});
    settleOn([](const QueueState& state) { return state.entries.size() == 1; });
    // With a single entry the step from 0 to 1 reaches the end, and the model ends the queue
    // without being told to stop.
    model->skip();
    settleOn([](const QueueState& state) { return state.entries.empty(); });
    EXPECT_EQ(model->notice.get(), QueueNotice::finished(1));
    EXPECT_FALSE(run(controller->restoreEnded(Duration::seconds(4)))) << "a queue used up is not kept for undo";
}

} // namespace
} // namespace tavlo
