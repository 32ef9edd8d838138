// Timestamps: floor conversion from dates, arithmetic with durations, and the bare-integer JSON.
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/Timestamp.h"
#include "TestSupport/ManualTimeSource.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace tavlo {
namespace {

// Checks timestamps as whole milliseconds: made from seconds, moved by durations, written to and
// read from JSON, and supplied by a system or a manual clock. Rounding depends on the operation:
// dates floor, while durations lose their sub-millisecond part toward zero. Values out of range
// also differ: the checked date conversion gives no value, the saturating advance stops at the
// nearest end, and JSON reading throws.
TEST(Timestamp, DatesFloorToTheMillisecond)
{
    struct Case {
        double seconds;
        std::int64_t milliseconds;
    };
    const Case cases[] = {
        {-0.0005, -1}, // 1969-12-31T23:59:59.9995 is -1, not 0
        {0.0009, 0},   {0.0, 0}, {-1.0, -1000}, {1'700'000'000.123, 1'700'000'000'123}, {-1'700'000'000.1235, -1'700'000'000'124},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.seconds);
        EXPECT_EQ(Timestamp::fromDate(testCase.seconds).milliseconds, testCase.milliseconds);
    }
    EXPECT_DOUBLE_EQ(Timestamp(-1500).date(), -1.5);
}

TEST(Timestamp, DatesFromOutsideThatDoNotFitAreNone)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // NaN compares false with both ends of the range, so a test that only looks for values past
    // them would let it through. The positive limit stands for 2^63 milliseconds, one more than
    // INT64_MAX.
    for (const double seconds : {std::nan(""), infinity, -infinity, 1e300, 9'223'372'036'854'775.808, -9'223'372'036'854'775.809})
        EXPECT_FALSE(Timestamp::fromDateIfRepresentable(seconds)) << seconds;
    EXPECT_EQ(Timestamp::fromDateIfRepresentable(978'307'200.5), Timestamp(978'307'200'500));
    EXPECT_EQ(Timestamp::fromDateIfRepresentable(9e15), Timestamp(9'000'000'000'000'000'000));
}

TEST(Timestamp, AdvancingTruncatesSubMillisecondsTowardZero)
{
    struct Case {
        std::int64_t start;
        Duration by;
        std::int64_t expected;
    };
    // 1999 microseconds are 1.999 ms, which moves the time by 1 forwards and by -1 backwards;
    // flooring would give -2 for the second.
    const Case cases[] = {
        {1000, Duration::seconds(2), 3000},
        {1000, Duration::seconds(-2), -1000},
        {0, Duration::microseconds(1999), 1},
        {0, Duration::microseconds(-1999), -1},
        {0, Duration::seconds(1) + Duration::microseconds(500), 1000},
        {5, Duration::days(1), 86'400'005},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.expected);
        EXPECT_EQ(Timestamp(testCase.start).advanced(testCase.by).milliseconds, testCase.expected);
    }
}

TEST(Timestamp, SaturatingAdvanceClampsAtTheEndsOfTheRange)
{
    // A one shifted to bit 127 sets the sign bit alone, giving the most negative 128-bit count;
    // its complement sets all the other bits, giving the largest.
    const Duration largest = Duration::attoseconds(~(__int128(1) << 127));
    const Duration smallest = Duration::attoseconds(__int128(1) << 127);
    struct Case {
        std::int64_t start;
        Duration by;
        std::int64_t expected;
    };
    // The extreme spans are about 1.7e23 ms, while the whole 64-bit range is about 1.8e19 ms wide,
    // so they reach the far end even when starting from the opposite one.
    const Case cases[] = {
        {1000, Duration::seconds(2), 3000},
        {0, Duration::microseconds(-1999), -1},
        {INT64_MAX - 5, Duration::milliseconds(5), INT64_MAX},
        {INT64_MAX - 5, Duration::milliseconds(6), INT64_MAX},
        {INT64_MIN + 5, Duration::milliseconds(-6), INT64_MIN},
        {0, largest, INT64_MAX},
        {0, smallest, INT64_MIN},
        {INT64_MIN, largest, INT64_MAX},
        {INT64_MAX, smallest, INT64_MIN},
        // The most negative span has no exact opposite; negating it saturates too.
        {INT64_MIN, -smallest, INT64_MAX},
        {0, -largest, INT64_MIN},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.expected);
        EXPECT_EQ(Timestamp(testCase.start).advancedSaturating(testCase.by).milliseconds, testCase.expected);
    }
}

TEST(Timestamp, JsonIsTheBareInteger)
{
    EXPECT_EQ(nlohmann::json(Timestamp(-42)).dump(), "-42");
    EXPECT_EQ(nlohmann::json::parse("1700000000123").get<Timestamp>(), Timestamp(1'700'000'000'123));
    EXPECT_EQ(nlohmann::json::parse("9223372036854775807").get<Timestamp>().milliseconds, INT64_MAX);
    EXPECT_EQ(nlohmann::json::parse("5.0").get<Timestamp>(), Timestamp(5));
    // `5.0` passes above because it is whole; `1.5` and `-0.25` have a fraction to lose. The last
    // number is INT64_MAX + 1, and a quoted integer is not taken as a number.
    for (const char* bad : {"{\"milliseconds\": 5}", "1.5", "-0.25", "1e300", "\"5\"", "null", "9223372036854775808"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(nlohmann::json::parse(bad).get<Timestamp>(), nlohmann::json::exception);
    }
}

TEST(SystemTimeSource, ReadsTheWallClockInMilliseconds)
{
    // Both outer readings are floored to the millisecond like the timestamp, and the bounds allow
    // equality because all three may fall in the same millisecond.
    auto before = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    Timestamp now = SystemTimeSource().now();
    auto after = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now.milliseconds, before);
    EXPECT_LE(now.milliseconds, after);
}

TEST(ManualTimeSource, StandsInForTheClockWhereServicesTakeATimeSource)
{
    testing::ManualTimeSource manual(Timestamp(1000));
    // Reading through the base reference checks what a service holding a `TimeSource` sees: 1000 -
    // 1500 gives -500, and `set` then replaces the time outright.
    const TimeSource& clock = manual;
    manual.advance(Duration::milliseconds(-1500));
    EXPECT_EQ(clock.now(), Timestamp(-500));
    manual.set(Timestamp(7));
    EXPECT_EQ(clock.now(), Timestamp(7));
}

} // namespace
} // namespace tavlo
