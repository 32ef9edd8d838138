/*
 * Checks the basic promises of tasks: they start only when awaited, hand their value or error to
 * the awaiter, bring it back to its own executor, and pass cancellation down to the tasks they
 * await. Plain results are fetched by blocking on the task. The cancellation tests mostly spawn on
 * a manual executor instead, so that a stop can be requested before the task's first step.
 */
#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace tavlo {
namespace {

Task<int> answer()
{
    co_return 42;
}

Task<int> failing()
{
    throw std::runtime_error("disk full");
    // Never reached, but it makes this a coroutine, so the error is thrown when the task is
    // awaited and not when it is created.
    co_return 0;
}

Task<std::string> describe(int value)
{
    const int doubled = co_await [](int input) -> Task<int> { co_return input * 2; }(value);
    co_return std::to_string(doubled);
}

TEST(Task, ReturnsValuesAndPassesErrorsToTheAwaiter)
{
    EXPECT_EQ(syncWait(answer()), 42);
    EXPECT_EQ(syncWait(describe(21)), "42");
    EXPECT_THROW(syncWait(failing()), std::runtime_error);
}

TEST(Task, DoesNotStartUntilAwaited)
{
    bool started = false;
    // The flag is a parameter because parameters are copied into the coroutine's frame. The lambda
    // itself is gone before the task starts, so a capture would dangle.
    auto task = [](bool* flag) -> Task<void> {
        *flag = true;
        co_return;
    }(&started);
    EXPECT_FALSE(started);
    syncWait(std::move(task));
    EXPECT_TRUE(started);
}

// A task that hops to another executor inside must not drag its awaiter along.
Task<Executor*> workElsewhere(Executor& elsewhere)
{
    co_await elsewhere.schedule();
    co_return Executor::current();
}

Task<void> awaitFromSerial(SerialExecutor& serial, Executor& elsewhere, Executor** ranOn, Executor** resumedOn)
{
    // Gives the awaiter an executor of its own to return to before it awaits the task that hops to
    // the pool.
    co_await serial.schedule();
    *ranOn = co_await workElsewhere(elsewhere);
    *resumedOn = Executor::current();
}

TEST(Task, AwaiterResumesOnItsOwnExecutor)
{
    SerialExecutor serial;
    ThreadPool pool(2);
    Executor* ranOn = nullptr;
    Executor* resumedOn = nullptr;
    syncWait(awaitFromSerial(serial, pool, &ranOn, &resumedOn));
    EXPECT_EQ(ranOn, &pool);
    EXPECT_EQ(resumedOn, &serial);
}

Task<bool> childSeesCancellation()
{
    co_return co_await isCancelled();
}

Task<void> parentRecordsChild(ManualExecutor* executor, std::atomic<int>* result)
{
    co_await executor->schedule();
    *result = (co_await childSeesCancellation()) ? 1 : 0;
}

TEST(Task, CancellationReachesAwaitedTasks)
{
    ManualExecutor executor;
    // Starts at -1 so that a task that never ran differs from a child that saw no cancellation,
    // which gives 0.
    std::atomic<int> result = -1;
    TaskHandle handle = spawn(executor, parentRecordsChild(&executor, &result));
    // Cancelled before its first step, the task still runs to its end: cancellation is a request,
    // seen only by code that asks for it.
    handle.cancel();
    executor.runUntilIdle();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(handle.isFinished());
}

Task<void> throwsWhenCancelled(bool* reachedEnd)
{
    co_await checkCancellation();
    *reachedEnd = true;
}

TEST(Task, CheckCancellationThrowsOnlyWhenCancelled)
{
    ManualExecutor executor;
    bool reachedEnd = false;
    TaskHandle running = spawn(executor, throwsWhenCancelled(&reachedEnd));
    executor.runUntilIdle();
    EXPECT_TRUE(reachedEnd);

    reachedEnd = false;
    TaskHandle cancelled = spawn(executor, throwsWhenCancelled(&reachedEnd));
    cancelled.cancel();
    executor.runUntilIdle();
    EXPECT_FALSE(reachedEnd);
    EXPECT_TRUE(cancelled.isFinished());

    std::stop_source stop;
    stop.request_stop();
    // Waiting on a stopped task throws the cancellation to the caller, whereas the spawned task
    // above just finishes.
    EXPECT_THROW(syncWait(throwsWhenCancelled(&reachedEnd), stop.get_token()), CancellationError);
    EXPECT_FALSE(reachedEnd);
}

} // namespace
} // namespace tavlo
