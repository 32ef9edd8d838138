#include "TavloSystem/AppActivator.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavlo {
namespace {

constexpr std::int32_t target = 4242;

class AppActivatorTest : public ::testing::Test {
protected:
    AppActivator::Environment environment()
    {
        AppActivator::Environment environment;
        environment.frontmostPID = [this]() -> std::optional<std::int32_t> {
            ++frontChecks;
            if (becomesFrontAt && clock.now() >= *becomesFrontAt)
                return target;
            return 1;
        };
        environment.isRunning = [this](std::int32_t) { return !quitsAt || clock.now() < *quitsAt; };
        environment.requestActivation = [this](std::int32_t) {
            ++requests;
            return accepts;
        };
        environment.clock = &clock;
        return environment;
    }

    // Runs activate() to its end on virtual time; records every sleep the activator took.
    std::optional<bool> activate(Duration timeout, bool cancelAfterStart = false)
    {
        std::optional<bool> result;
        auto call = [](AppActivator* activator, Duration timeout, std::optional<bool>* result) -> Task<void> {
            RunningAppHandle handle{target, {"org.example.Target", "Target"}};
            *result = co_await activator->activate(std::move(handle), timeout);
        };
        TaskHandle handle = spawn(executor, call(&activator, timeout, &result));
        executor.runUntilIdle();
        if (cancelAfterStart) {
            handle.cancel();
            executor.runUntilIdle();
        }
        while (!result && clock.pendingTimerCount() > 0)
            clock.advance(Duration::milliseconds(1), executor);
        return result;
    }

    VirtualClock clock;
    ManualExecutor executor;
    std::optional<Duration> becomesFrontAt;
    std::optional<Duration> quitsAt;
    bool accepts = true;
    int requests = 0;
    int frontChecks = 0;
    AppActivator activator{environment()};
};

TEST_F(AppActivatorTest, AnApplicationAlreadyInFrontIsNotAskedAgain)
{
    becomesFrontAt = Duration();
    EXPECT_EQ(activate(Duration::milliseconds(100)), true);
    EXPECT_EQ(requests, 0);
}

TEST_F(AppActivatorTest, ARefusedRequestFailsAtOnce)
{
    accepts = false;
    EXPECT_EQ(activate(Duration::milliseconds(100)), false);
    EXPECT_EQ(frontChecks, 1);
    EXPECT_EQ(clock.now(), Duration());
}

TEST_F(AppActivatorTest, PollsUntilTheTargetIsInFront)
{
    becomesFrontAt = Duration::milliseconds(12);
    EXPECT_EQ(activate(Duration::milliseconds(100)), true);
    EXPECT_EQ(clock.now(), Duration::milliseconds(15));
}

TEST_F(AppActivatorTest, TheLastSleepEndsExactlyAtTheDeadline)
{
    // Checks at 0, 5, 10 and 12 ms: sleeps of 5, 5 and 2 ms.
    EXPECT_EQ(activate(Duration::milliseconds(12)), false);
    EXPECT_EQ(frontChecks, 4);
    EXPECT_EQ(clock.now(), Duration::milliseconds(12));
    EXPECT_EQ(requests, 1);

    EXPECT_EQ(activate(Duration()), false) << "a zero time-out still asks once, then gives up";
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(clock.now(), Duration::milliseconds(12));
}

TEST_F(AppActivatorTest, ATargetThatQuitsEndsTheWaitEarly)
{
    quitsAt = Duration::milliseconds(7);
    EXPECT_EQ(activate(Duration::seconds(1)), false);
    EXPECT_EQ(clock.now(), Duration::milliseconds(10));
}

TEST_F(AppActivatorTest, CancellingTheCallerAnswersFalseWithoutWaiting)
{
    EXPECT_EQ(activate(Duration::seconds(1), true), false);
    EXPECT_EQ(clock.now(), Duration());
}

} // namespace
} // namespace tavlo
