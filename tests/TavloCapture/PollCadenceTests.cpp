// The poll interval by the user's idle time and low power mode, its leeway, and the cadence under
// the hidden minimum poll interval.
#include "TavloCapture/PollCadence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavlo {
namespace {

Duration ms(std::int64_t milliseconds)
{
    return Duration::milliseconds(milliseconds);
}

TEST(PollCadenceTest, ChoosesTheIntervalAndLeewayByIdleTimeAndPower)
{
    struct Case {
        double idleSeconds;
        bool lowPower;
        Duration interval;
        Duration leeway;
    };
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases{
        {0, false, ms(250), ms(50)},
        {9.999, false, ms(250), ms(50)},
        {10, false, ms(750), ms(150)},
        {119.9, false, ms(750), ms(150)},
        {120, false, ms(3000), ms(600)},
        {-5, false, ms(250), ms(50)},
        {notANumber, false, ms(3000), ms(600)},
        {3, true, ms(500), ms(100)},
        {60, true, ms(1500), ms(300)},
        {200, true, ms(6000), ms(1200)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(::testing::Message() << testCase.idleSeconds << (testCase.lowPower ? " low power" : ""));
        const Duration interval = PollCadence::default_.interval(testCase.idleSeconds, testCase.lowPower);
        EXPECT_EQ(interval, testCase.interval);
        EXPECT_EQ(PollCadence::default_.leeway(interval), testCase.leeway);
    }
}

TEST(PollCadenceTest, ClampsItsFactorsWhereItUsesThem)
{
    PollCadence cadence;
    cadence.lowPowerMultiplier = 0.5;
    EXPECT_EQ(cadence.interval(0, true), ms(250)) << "a multiplier below 1 never shortens the interval";
    cadence.lowPowerMultiplier = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(cadence.interval(0, true), ms(250));

    for (const auto& [fraction, expected] : {std::pair{-0.3, Duration::zero()}, std::pair{1.7, ms(750)},
                                             std::pair{std::numeric_limits<double>::quiet_NaN(), Duration::zero()}}) {
        SCOPED_TRACE(fraction);
        cadence.leewayFraction = fraction;
        EXPECT_EQ(cadence.leeway(ms(750)), expected);
    }
}

TEST(PollCadenceTest, TheMinimumPollIntervalReplacesActiveAndFloorsTheOthers)
{
    struct Case {
        std::int64_t minimum;
        Duration active, recent, idle;
    };
    for (const Case& testCase :
         {Case{100, ms(100), ms(750), ms(3000)}, Case{500, ms(500), ms(750), ms(3000)}, Case{1000, ms(1000), ms(1000), ms(3000)}}) {
        SCOPED_TRACE(testCase.minimum);
        const PollCadence cadence = PollCadence::withMinimumPollInterval(ms(testCase.minimum));
        EXPECT_EQ(cadence.active, testCase.active);
        EXPECT_EQ(cadence.recent, testCase.recent);
        EXPECT_EQ(cadence.idle, testCase.idle);
        EXPECT_EQ(cadence.lowPowerMultiplier, 2.0);
        EXPECT_EQ(cadence.leewayFraction, 0.2);
    }
}

} // namespace
} // namespace tavlo
