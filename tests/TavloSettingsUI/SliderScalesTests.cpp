/*
 * Pins two pure mappings from slider positions and raw numbers to stored values, including how
 * out-of-range and non-finite input is brought back into range.
 */
#include "Platform/Concurrency/Duration.h"
#include "TavloSettingsUI/SliderScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavlo::settingsui {
namespace {

TEST(SliderScales, ClipSizeRunsLogarithmicallyFromOneToFiveHundredMegabytes)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The size is 1 MB times 500 to the power of the position, rounded to whole megabytes: 0.25
    // gives 4.73, so 5 MB. Infinity takes the minimum, whereas 1.7 is clamped to the maximum.
    const std::vector<std::pair<double, std::int64_t>> cases{
        {0, 1'000'000},    {0.25, 5'000'000},  {0.5, 22'000'000}, {0.75, 106'000'000},   {1, 500'000'000},
        {-0.3, 1'000'000}, {1.7, 500'000'000}, {nan, 1'000'000},  {infinity, 1'000'000}, {-infinity, 1'000'000},
    };
    for (const auto& [position, bytes] : cases)
        EXPECT_EQ(maxClipSizeBytes(position), bytes) << position;
    // The default limit's place on the slider maps back to itself.
    EXPECT_EQ(maxClipSizeBytes((std::log(100'000'000.0) - std::log(1'000'000.0)) / std::log(500.0)), 100'000'000);
}

TEST(SliderScales, PasteDelayStepsByTenWithinFiftyAndFiveHundred)
{
    // 44 rounds to 40 and is then raised to 50; 125 rounds up to 130.
    const std::vector<std::pair<double, std::int64_t>> cases{
        {0, 50},
        {44, 50},
        {55, 60},
        {125, 130},
        {504, 500},
        {1000, 500},
        {std::numeric_limits<double>::quiet_NaN(), 50},
        {std::numeric_limits<double>::infinity(), 50},
    };
    for (const auto& [milliseconds, expected] : cases)
        EXPECT_EQ(pasteDelayDuration(milliseconds), Duration::milliseconds(expected)) << milliseconds;
}

} // namespace
} // namespace tavlo::settingsui
