// Day boundaries and calendar arithmetic in a given zone, across daylight-saving changes.
#include "Platform/Text/Calendar.h"
#include "Platform/Text/CalendarDifference.h"
#include "Platform/Text/TextError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace tavlo {
namespace {

constexpr std::int64_t hour = 3'600'000;

// Milliseconds since 1970 of a UTC wall time.
std::int64_t utc(int year, unsigned month, unsigned day, int hours = 0)
{
    using namespace std::chrono;
    sys_days date = year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + hours * hour;
}

TEST(Calendar, DaysLastAsLongAsTheZoneSays)
{
    struct Case {
        const char* zone;
        Calendar::Day day;
        std::int64_t start; // first instant of the day
        std::int64_t length; // until the first instant of the next day
    };
    const Case cases[] = {
        {"UTC", {2024, 3, 31}, utc(2024, 3, 31), 24 * hour},
        {"Europe/Berlin", {2024, 3, 31}, utc(2024, 3, 30, 23), 23 * hour}, // spring forward
        {"Europe/Berlin", {2024, 10, 27}, utc(2024, 10, 26, 22), 25 * hour}, // fall back
        {"Europe/Istanbul", {2024, 1, 2}, utc(2024, 1, 1, 21), 24 * hour},
        // Clocks jumped from midnight to one o'clock: the day starts at the first wall time that exists.
        {"America/Sao_Paulo", {2018, 11, 4}, utc(2018, 11, 4, 3), 23 * hour},
        // Clocks fell back from one o'clock to midnight: the day starts at the first midnight.
        {"America/Havana", {2023, 11, 5}, utc(2023, 11, 5, 4), 25 * hour},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.zone);
        Calendar calendar(testCase.zone, "en_US");
        EXPECT_EQ(calendar.startOfDay(testCase.day), testCase.start);
        EXPECT_EQ(calendar.startOfDay(testCase.start + testCase.length - 1), testCase.start);
        const auto sameTimeNextDay = calendar.adding(Calendar::Unit::day, 1, testCase.start);
        ASSERT_TRUE(sameTimeNextDay);
        EXPECT_EQ(calendar.startOfDay(*sameTimeNextDay), testCase.start + testCase.length);
        EXPECT_EQ(calendar.day(testCase.start), testCase.day);
    }
}

TEST(Calendar, AddingDaysKeepsTheWallClockTime)
{
    // The first instant of 4 November 2018 in São Paulo was 01:00; a day later is 01:00 again,
    // an hour after the next day began.
    Calendar calendar("America/Sao_Paulo", "pt-BR");
    EXPECT_EQ(calendar.adding(Calendar::Unit::day, 1, utc(2018, 11, 4, 3)), utc(2018, 11, 5, 3));
    EXPECT_EQ(calendar.startOfDay(utc(2018, 11, 5, 3)), utc(2018, 11, 5, 2));
}

TEST(Calendar, MonthsYearsAndWeekdaysFollowTheWallCalendar)
{
    Calendar calendar("Europe/Istanbul", "tr-TR");
    const std::int64_t january31 = *calendar.startOfDay(Calendar::Day{2024, 1, 31});
    EXPECT_EQ(calendar.day(*calendar.adding(Calendar::Unit::month, 1, january31)), (Calendar::Day{2024, 2, 29}));
    EXPECT_EQ(calendar.day(*calendar.adding(Calendar::Unit::year, -1, january31)), (Calendar::Day{2023, 1, 31}));
    EXPECT_EQ(calendar.day(*calendar.adding(Calendar::Unit::day, -31, january31)), (Calendar::Day{2023, 12, 31}));

    // 3 January 2024 was a Wednesday; Sunday is 1 even where the week starts on Monday.
    EXPECT_EQ(calendar.weekday(*calendar.startOfDay(Calendar::Day{2024, 1, 3})), 4);
    EXPECT_EQ(calendar.weekday(*calendar.startOfDay(Calendar::Day{2024, 1, 7})), 1);
    // Late evening in UTC is already the next day in Istanbul.
    EXPECT_EQ(calendar.weekday(utc(2024, 1, 2, 22)), 4);
}

TEST(Calendar, DaysThatDoNotExistRollOver)
{
    Calendar calendar("UTC", "en_US");
    EXPECT_EQ(calendar.day(*calendar.startOfDay(Calendar::Day{2023, 2, 29})), (Calendar::Day{2023, 3, 1}));
    EXPECT_EQ(calendar.day(*calendar.startOfDay(Calendar::Day{2024, 2, 30})), (Calendar::Day{2024, 3, 1}));
}

TEST(Calendar, WallTimesFollowTheZonesClocks)
{
    Calendar berlin("Europe/Berlin", "de-DE");
    EXPECT_EQ(berlin.wallTime(utc(2024, 3, 31, 1) + 30 * 60'000), (Calendar::WallTime{{2024, 3, 31}, 3, 30}));
    EXPECT_EQ(berlin.instant(Calendar::WallTime{{2024, 3, 31}, 3, 30}), utc(2024, 3, 31, 1) + 30 * 60'000);
    // Hour 24 is midnight of the next day.
    EXPECT_EQ(berlin.wallTime(*berlin.instant(Calendar::WallTime{{2024, 3, 15}, 24, 0})), (Calendar::WallTime{{2024, 3, 16}, 0, 0}));
}

TEST(Calendar, WallTimesRollOverAndSkippedOnesMoveForward)
{
    Calendar newYork("America/New_York", "@calendar=gregorian");
    using WallTime = Calendar::WallTime;
    EXPECT_EQ(newYork.instant(WallTime{{2024, 1, 5}, 10, 75, 0}), utc(2024, 1, 5, 16) + 15 * 60'000);
    EXPECT_EQ(newYork.instant(WallTime{{2024, 13, 5}}), utc(2025, 1, 5, 5));
    EXPECT_EQ(newYork.instant(WallTime{{2024, 1, 5}, 24}), utc(2024, 1, 6, 5));
    // 02:30 on 10 March 2024 never happened; read with the offset before the change it is 03:30 EDT.
    EXPECT_EQ(newYork.instant(WallTime{{2024, 3, 10}, 2, 30}), utc(2024, 3, 10, 7) + 30 * 60'000);
    // 01:30 on 3 November 2024 happened twice: the first time, in EDT.
    EXPECT_EQ(newYork.instant(WallTime{{2024, 11, 3}, 1, 30}), utc(2024, 11, 3, 5) + 30 * 60'000);
}

TEST(Calendar, YearsMonthsAndDaysKeepTheWallClockWhileTimeUnitsElapse)
{
    Calendar newYork("America/New_York", "en_US");
    const std::int64_t beforeSpringForward = utc(2024, 3, 9, 17); // noon EST on the day before
    EXPECT_EQ(newYork.adding(Calendar::Unit::day, 1, beforeSpringForward), utc(2024, 3, 10, 16));
    EXPECT_EQ(newYork.adding(Calendar::Unit::hour, 24, beforeSpringForward), utc(2024, 3, 10, 17));
    EXPECT_EQ(newYork.adding(Calendar::Unit::minute, -90, beforeSpringForward), utc(2024, 3, 9, 15) + 30 * 60'000);
    EXPECT_EQ(newYork.adding(Calendar::Unit::second, 3600, beforeSpringForward), utc(2024, 3, 9, 18));
    EXPECT_EQ(newYork.adding(Calendar::Unit::year, 1, utc(2024, 2, 29, 17)), utc(2025, 2, 28, 17));
}

TEST(Calendar, InstantsBeyondItsSpanGiveNothing)
{
    Calendar calendar("UTC", "en_US");
    constexpr std::int64_t farFuture = std::int64_t{1} << 60;
    EXPECT_EQ(calendar.startOfDay(farFuture), std::nullopt);
    EXPECT_EQ(calendar.weekday(-farFuture), std::nullopt);
    EXPECT_EQ(calendar.adding(Calendar::Unit::day, 1, farFuture), std::nullopt);
    EXPECT_EQ(calendar.wallTime(farFuture), std::nullopt);

    EXPECT_EQ(calendar.adding(Calendar::Unit::year, INT32_MAX, 0), std::nullopt);
    EXPECT_EQ(calendar.instant(Calendar::WallTime{{INT32_MAX, 1, 1}}), std::nullopt);
}

TEST(Calendar, AnUnknownTimeZoneIsAnError)
{
    EXPECT_THROW(Calendar("Mars/Olympus_Mons", "en_US"), TextError);
}

TEST(Calendar, WallTimeReadsTheHourAndMinuteAsTheZoneShowsThem)
{
    struct Case {
        const char* zone;
        std::int64_t instant;
        Calendar::WallTime reading;
    };
    const Case cases[] = {
        {"UTC", utc(2026, 3, 7, 9) + 5 * 60'000, {{2026, 3, 7}, 9, 5}},
        {"Europe/Istanbul", utc(2026, 3, 7, 6) + 5 * 60'000, {{2026, 3, 7}, 9, 5}},
        {"Europe/Istanbul", utc(2025, 12, 31, 21) - 1, {{2025, 12, 31}, 23, 59, 59}},
        // The hour after the clocks fell back reads 02:30 twice, an hour apart.
        {"Europe/Berlin", utc(2024, 10, 27, 0) + 30 * 60'000, {{2024, 10, 27}, 2, 30}},
        {"Europe/Berlin", utc(2024, 10, 27, 1) + 30 * 60'000, {{2024, 10, 27}, 2, 30}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.zone);
        EXPECT_EQ(Calendar(testCase.zone, "en_US_POSIX").wallTime(testCase.instant), testCase.reading);
    }
}

} // namespace
} // namespace tavlo

namespace tavlo {
namespace {

TEST(CalendarDifference, CountsTheLargestWholeUnit)
{
    using Unit = Calendar::Unit;
    struct Case {
        std::int64_t from;
        std::int64_t to;
        Unit smallest;
        CalendarDifference difference;
    };
    const std::int64_t base = utc(2024, 3, 1, 12);
    for (const Case& test : {
             Case{base, base, Unit::second, {Unit::second, 0}},
             Case{base, base - 3 * hour, Unit::second, {Unit::hour, -3}},
             Case{base, base - 90 * 60'000, Unit::second, {Unit::hour, -1}},
             Case{base, base - 40'000, Unit::second, {Unit::second, -40}},
             Case{base, utc(2024, 1, 31, 12), Unit::second, {Unit::month, -1}},
             Case{base, utc(2024, 1, 21, 12), Unit::day, {Unit::month, -1}},
             Case{base, utc(2024, 2, 29, 11), Unit::day, {Unit::day, -1}},
             Case{base, utc(2024, 2, 29, 13), Unit::day, {Unit::day, 0}},
             Case{base, base - 3 * hour, Unit::day, {Unit::day, 0}},
             Case{base, utc(2026, 5, 1), Unit::second, {Unit::year, 2}},
         }) {
        EXPECT_EQ(largestCalendarDifference("UTC", "en_US", test.from, test.to, test.smallest), test.difference);
    }
    EXPECT_EQ(largestCalendarDifference("UTC", "en_US", base, std::int64_t{1} << 60, Unit::second), std::nullopt);
    EXPECT_EQ(largestCalendarDifference("Nowhere/Atlantis", "en_US", base, base, Unit::second), std::nullopt);
    // Istanbul is three hours ahead: 22:00 UTC on 29 February is already 1 March there.
    EXPECT_EQ(largestCalendarDifference("Europe/Istanbul", "en_US", base, utc(2024, 2, 29, 22), Unit::day),
              (CalendarDifference{Unit::day, 0}));
}

} // namespace
} // namespace tavlo
