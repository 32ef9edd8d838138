/*
 * Checks how coroutine sleeps end: at their deadline, by cancellation, or with the process. The
 * virtual clock's tests spawn sleepers on a ManualExecutor and move time by hand, so wake times
 * can be compared exactly. The tests on the shared system clock can only bound the time taken, or
 * start child processes that end in the middle of sleeping.
 */
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "EndingProcessRuns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace tavlo {
namespace {

// The outcome goes out through the pointers, which must outlive the task. `sleptFully` stays empty
// until the sleep returns, which tells a sleep that never ended from one cut short (false).
Task<void> sleepAndRecord(ContinuousClock* clock, Duration duration, std::optional<bool>* sleptFully, Duration* wokeAt)
{
    *sleptFully = co_await clock->sleep(duration);
    *wokeAt = clock->now();
}

TEST(VirtualClock, WakesSleepersInDeadlineOrderOnlyWhenAdvanced)
{
    ManualExecutor executor;
    VirtualClock clock;
    std::vector<int> order;
    auto sleeper = [](ContinuousClock* clock, int seconds, std::vector<int>* order) -> Task<void> {
        co_await clock->sleep(Duration::seconds(seconds));
        order->push_back(seconds);
    };
    TaskHandle late = spawn(executor, sleeper(&clock, 3, &order));
    TaskHandle early = spawn(executor, sleeper(&clock, 1, &order));
    TaskHandle middle = spawn(executor, sleeper(&clock, 2, &order));
    // Starts the three bodies so that their sleeps count from time 0; with no advance yet, none
    // may wake.
    executor.runUntilIdle();
    EXPECT_TRUE(order.empty());

    // 1999 ms passes the 1 s deadline and stops 1 ms short of the next. The second advance goes to
    // 6.999 s and crosses 2 s and 3 s in one step, so the order must come from the deadlines: the
    // sleepers were spawned as 3, 1, 2.
    clock.advance(Duration::milliseconds(1999), executor);
    EXPECT_EQ(order, (std::vector<int>{1}));
    clock.advance(Duration::seconds(5), executor);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(VirtualClock, ChainedSleepsWithinOneAdvanceWakeAtTheirOwnDeadlines)
{
    ManualExecutor executor;
    VirtualClock clock;
    std::vector<Duration> wakes;
    auto ticker = [](ContinuousClock* clock, std::vector<Duration>* wakes) -> Task<void> {
        for (int tick = 0; tick < 3; ++tick) {
            co_await clock->sleep(Duration::milliseconds(250));
            wakes->push_back(clock->now());
        }
    };
    TaskHandle handle = spawn(executor, ticker(&clock, &wakes));
    // The executor handed over has to run the ticker between timers, so that its second sleep
    // counts from 250 ms and its third from 500 ms, not from the end of the advance.
    clock.advance(Duration::seconds(1), executor);
    EXPECT_EQ(wakes, (std::vector<Duration>{Duration::milliseconds(250), Duration::milliseconds(500), Duration::milliseconds(750)}));
    EXPECT_EQ(clock.now(), Duration::seconds(1));
}

TEST(VirtualClock, CancelledSleepReturnsEarlyWithoutError)
{
    ManualExecutor executor;
    VirtualClock clock;
    std::optional<bool> sleptFully;
    // A time this clock never shows, so an unwritten result cannot pass for a wake.
    Duration wokeAt = Duration::seconds(-1);
    TaskHandle handle = spawn(executor, sleepAndRecord(&clock, Duration::hours(1), &sleptFully, &wokeAt));
    executor.runUntilIdle();
    clock.advance(Duration::seconds(10));
    handle.cancel();
    executor.runUntilIdle();
    EXPECT_EQ(sleptFully, false);
    EXPECT_EQ(wokeAt, Duration::seconds(10));
    EXPECT_TRUE(handle.isFinished());
    // Cancelling has to take the timer away too, not leave it until the hour is up.
    EXPECT_EQ(clock.pendingTimerCount(), 0u);
}

TEST(SystemContinuousClock, CancelledLongSleepReturnsAtOnce)
{
    ManualExecutor executor;
    auto& clock = SystemContinuousClock::shared();
    std::optional<bool> sleptFully;
    Duration wokeAt;
    const Duration start = clock.now();
    TaskHandle handle = spawn(executor, sleepAndRecord(&clock, Duration::hours(1), &sleptFully, &wokeAt));
    // The sleep must be under way before the cancel, or the test would only cancel a task that has
    // not begun.
    executor.runUntilIdle();
    handle.cancel();
    executor.runUntilIdle();
    EXPECT_EQ(sleptFully, false);
    // A minute leaves room for a slow machine and is still far below the hour asked for.
    EXPECT_LT(wokeAt - start, Duration::minutes(1));
}

TEST(SystemContinuousClock, DeadlineInThePastFiresWithoutWaiting)
{
    auto& clock = SystemContinuousClock::shared();
    auto sleepUntilPast = [](ContinuousClock* clock) -> Task<bool> {
        co_return co_await clock->sleepUntil(clock->now() - Duration::seconds(1));
    };
    EXPECT_TRUE(syncWait(sleepUntilPast(&clock)));
}

Task<void> sleepOnTheSharedPoolForever()
{
    co_await ThreadPool::shared().schedule();
    // A zero sleep is due as soon as it is asked for, so the clock keeps handing this task back to
    // the pool.
    for (;;)
        co_await SystemContinuousClock::shared().sleep(Duration::zero());
}

// The shared clock resumes its sleepers on the shared pool. A process that ends while sleeps are
// always due (as the application's background work is at quit) must never have the clock fire
// onto the pool once the pool has stopped: the clock stops first. Each run is a process of its own
// that makes both as the application does and ends at once.
TEST(SystemContinuousClock, AProcessThatEndsWithSleepsStillDueEndsCleanly)
{
    constexpr const char* childVariable = "TAVLO_CLOCK_TEST_ENDS_AT_ONCE";
    if (testing::isEndingProcessRun(childVariable)) {
        SystemContinuousClock::shared();
        ThreadPool::shared();
        for (int sleeper = 0; sleeper < 8; ++sleeper)
            spawnDetached(ThreadPool::shared(), sleepOnTheSharedPoolForever());
        // Exits while the sleepers are still looping. The child must not reach the call below,
        // which would start children of its own.
        std::exit(0);
    }
    testing::expectEndingProcessRunsEndCleanly(childVariable, 20);
}

} // namespace
} // namespace tavlo
