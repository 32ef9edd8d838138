/*
 * Checks a table of durations against the pure tolerance rule, then drives real sleeps with a
 * virtual clock and a manual executor, so no test waits for real time.
 */
#include "Platform/Concurrency/Cancellation.h"
#include "TavloPrivacy/PrivacyTesting.h"
#include "TavloPrivacy/TaskSleeper.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::Pending;

TEST(TaskSleeperTest, ToleranceIsATwentiethOfTheSleepAndAtMostOneSecond)
{
    // The cap takes over at 20 seconds: 10 s gives 500 ms, 20 s gives exactly 1 s, and 900 s stays
    // at 1 s instead of 45 s.
    for (auto [duration, tolerance] : {
             std::pair{Duration::seconds(10), Duration::milliseconds(500)},
             {Duration::seconds(20), Duration::seconds(1)},
             {Duration::seconds(60), Duration::seconds(1)},
             {Duration::seconds(900), Duration::seconds(1)},
             {Duration::milliseconds(100), Duration::milliseconds(5)},
             {Duration::zero(), Duration::zero()},
         }) {
        EXPECT_EQ(TaskSleeper::tolerance(duration), tolerance) << duration.secondsValue();
    }
}

TEST(TaskSleeperTest, SleepsOnTheContinuousClockAndACancelledSleepEndsAtOnce)
{
    ManualExecutor executor;
    VirtualClock clock;
    TaskSleeper sleeper(clock);

    Pending<void> whole(executor, sleeper.sleep(Duration::seconds(10)));
    // One millisecond short of ten seconds the sleep must still be pending, so its 500 ms of
    // tolerance may not end it early.
    clock.advance(Duration::milliseconds(9'999), executor);
    EXPECT_FALSE(whole.hasEnded());
    clock.advance(Duration::milliseconds(1), executor);
    ASSERT_TRUE(whole.hasEnded());
    EXPECT_NO_THROW(whole.result());

    Pending<void> cut(executor, sleeper.sleep(Duration::seconds(900)));
    executor.runUntilIdle();
    EXPECT_FALSE(cut.hasEnded());
    cut.cancel();
    executor.runUntilIdle();
    ASSERT_TRUE(cut.hasEnded());
    EXPECT_THROW(cut.result(), CancellationError);
    // A cancelled sleep must take its timer with it, or the clock would hold it for the rest of
    // the 900 seconds.
    EXPECT_EQ(clock.pendingTimerCount(), 0u);
}

} // namespace
} // namespace tavlo
