// The capture poll timer on virtual time: one-shot schedules, parking, the clamped delay, and
// each rule of the early wake.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TavloCapture/DispatchPollScheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

// When each fire's handler ran, in milliseconds of virtual time.
struct FireLog {
    const VirtualClock& clock;
    std::vector<std::int64_t> times;
};

Task<void> noteFire(std::shared_ptr<FireLog> log)
{
    log->times.push_back(log->clock.now().wholeMilliseconds());
    co_return;
}

class DispatchPollSchedulerTest : public ::testing::Test {
protected:
    DispatchPollSchedulerTest()
    {
        scheduler.setHandler([log = log] { return noteFire(log); });
    }

    void advance(Duration by) { clock.advance(by, executor); }
    void advanceMilliseconds(std::int64_t milliseconds) { advance(Duration::milliseconds(milliseconds)); }
    std::vector<std::int64_t> fires() const { return log->times; }

    VirtualClock clock;
    ManualExecutor executor;
    std::shared_ptr<FireLog> log = std::make_shared<FireLog>(FireLog{clock, {}});
    DispatchPollScheduler scheduler{clock, executor};
};

using Fires = std::vector<std::int64_t>;

TEST_F(DispatchPollSchedulerTest, ANewSchedulerNeverFires)
{
    advance(Duration::hours(1));
    EXPECT_EQ(fires(), Fires{});
}

TEST_F(DispatchPollSchedulerTest, ADelayOfZeroOrLessFiresPromptlyAndOnce)
{
    for (const Duration delay : {Duration::zero(), Duration::seconds(-3)}) {
        log->times.clear();
        scheduler.schedule(delay, Duration::zero());
        advance(Duration::zero());
        advance(Duration::seconds(10));
        EXPECT_EQ(fires().size(), 1u);
    }
}

TEST_F(DispatchPollSchedulerTest, OnlyTheLatestScheduleCounts)
{
    scheduler.schedule(Duration::seconds(1), Duration::milliseconds(200));
    advanceMilliseconds(500);
    scheduler.schedule(Duration::seconds(1), Duration::milliseconds(200));
    advance(Duration::seconds(5));
    EXPECT_EQ(fires(), Fires{1500});
}

TEST_F(DispatchPollSchedulerTest, SuspendParksTheTimerAndScheduleArmsItAgain)
{
    scheduler.schedule(Duration::seconds(1), Duration::zero());
    scheduler.suspend();
    scheduler.suspend();
    advance(Duration::seconds(5));
    EXPECT_EQ(fires(), Fires{});

    scheduler.schedule(Duration::seconds(1), Duration::zero());
    advance(Duration::seconds(5));
    EXPECT_EQ(fires(), Fires{6000});
}

TEST_F(DispatchPollSchedulerTest, AFireWithoutAHandlerIsLostNotDeferred)
{
    DispatchPollScheduler bare(clock, executor);
    bare.schedule(Duration::seconds(1), Duration::zero());
    advance(Duration::seconds(2));
    bare.setHandler([log = log] { return noteFire(log); });
    advance(Duration::seconds(10));
    EXPECT_EQ(fires(), Fires{});
}

TEST_F(DispatchPollSchedulerTest, CenturiesOfDelayAreClampedToTwoToTheSixtySecondNanoseconds)
{
    scheduler.schedule(Duration::days(365 * 500), Duration::days(365 * 500));
    const Duration clamped = Duration::nanoseconds(std::int64_t{1} << 62);
    advance(clamped - Duration::nanoseconds(1));
    EXPECT_EQ(fires(), Fires{});
    advance(Duration::nanoseconds(1));
    EXPECT_EQ(fires().size(), 1u);
}

TEST_F(DispatchPollSchedulerTest, AWakeFiresAnArmedTimerAtOnceAndOnlyOnce)
{
    scheduler.schedule(Duration::seconds(3), Duration::zero());
    advanceMilliseconds(100);
    scheduler.wake();
    advance(Duration::zero());
    advance(Duration::seconds(10));
    EXPECT_EQ(fires(), Fires{100});
}

TEST_F(DispatchPollSchedulerTest, AWakeBetweenAFireAndTheNextScheduleMakesThatScheduleFireAtOnce)
{
    scheduler.schedule(Duration::seconds(1), Duration::zero());
    advance(Duration::seconds(1));
    scheduler.wake(); // while the engine polls
    advanceMilliseconds(50);
    scheduler.schedule(Duration::seconds(1), Duration::zero());
    advance(Duration::zero());
    EXPECT_EQ(fires(), (Fires{1000, 1050}));
    advance(Duration::seconds(10));
    EXPECT_EQ(fires().size(), 2u);
}

TEST_F(DispatchPollSchedulerTest, AParkedTimerIgnoresWakes)
{
    scheduler.wake();
    advance(Duration::seconds(1));
    EXPECT_EQ(fires(), Fires{}) << "a new scheduler";

    scheduler.schedule(Duration::seconds(1), Duration::zero());
    advance(Duration::seconds(1));
    scheduler.wake();
    scheduler.suspend(); // asleep, locked or stopped before the engine re-armed
    scheduler.wake();
    scheduler.schedule(Duration::seconds(1), Duration::zero());
    advance(Duration::zero());
    EXPECT_EQ(fires(), Fires{2000}) << "the wake before suspend() was dropped with it";
    advance(Duration::seconds(1));
    EXPECT_EQ(fires(), (Fires{2000, 3000}));
}

TEST_F(DispatchPollSchedulerTest, EarlyFiresAreSpacedAndNeverLaterThanTheRegularDeadline)
{
    scheduler.schedule(Duration::seconds(3), Duration::zero());
    scheduler.wake();
    advance(Duration::zero());
    scheduler.schedule(Duration::seconds(3), Duration::zero());
    scheduler.wake(); // an owner re-taking the selection at once
    scheduler.wake();
    advanceMilliseconds(19);
    EXPECT_EQ(fires(), Fires{0});
    advanceMilliseconds(1);
    EXPECT_EQ(fires(), (Fires{0, 20}));

    scheduler.schedule(Duration::milliseconds(5), Duration::zero());
    scheduler.wake();
    advanceMilliseconds(30);
    EXPECT_EQ(fires(), (Fires{0, 20, 25})) << "the regular deadline came before the spacing ran out";

    scheduler.schedule(Duration::seconds(3), Duration::zero());
    advanceMilliseconds(100);
    scheduler.wake();
    advance(Duration::zero());
    EXPECT_EQ(fires(), (Fires{0, 20, 25, 150})) << "a wake after the spacing fires at once";
}

// Fires counted from the pool's threads, waited for without polling.
struct SharedFires {
    std::mutex mutex;
    std::condition_variable fired;
    int count = 0;
};

Task<void> countFire(std::shared_ptr<SharedFires> fires)
{
    {
        std::lock_guard lock(fires->mutex);
        ++fires->count;
    }
    fires->fired.notify_all();
    co_return;
}

TEST(DispatchPollSchedulerThreadsTest, SchedulesAndWakesFromManyThreadsOnTheRealClock)
{
    auto fires = std::make_shared<SharedFires>();
    {
        DispatchPollScheduler scheduler;
        scheduler.setHandler([fires] { return countFire(fires); });
        std::thread scheduling([&] {
            for (int round = 0; round < 200; ++round)
                scheduler.schedule(Duration::milliseconds(round % 3), Duration::zero());
        });
        std::thread waking([&] {
            for (int round = 0; round < 200; ++round)
                scheduler.wake();
        });
        scheduling.join();
        waking.join();
        scheduler.schedule(Duration::zero(), Duration::zero());
        std::unique_lock lock(fires->mutex);
        EXPECT_TRUE(fires->fired.wait_for(lock, std::chrono::seconds(10), [&] { return fires->count > 0; }));
    }
}

} // namespace
} // namespace tavlo
