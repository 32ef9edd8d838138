// Date values of queries as millisecond ranges, in the calendar's zone.
#include "TavloSearch/QueryDateResolver.h"

#include "SearchTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace tavlo {
namespace {

using testing::dayMilliseconds;
using testing::hourMilliseconds;
using testing::largest;
using testing::utc;
using testing::wednesday;
using Bounds = std::pair<std::int64_t, std::int64_t>;

// Istanbul is three hours ahead of UTC throughout the years used here, so 3 January 2024 begins at
// 21:00 UTC on 2 January. The upper bound is inclusive, hence the last millisecond before the next
// midnight. The helper does not fit 1970, when the offset was two hours.
Bounds istanbulDay(int year, unsigned month, unsigned day)
{
    const std::int64_t start = utc(year, month, day) - 3 * hourMilliseconds;
    return {start, start + dayMilliseconds - 1};
}

// A missing range stays a missing value, so a refused input can be compared with std::nullopt in
// the same tables as the accepted ones.
std::optional<Bounds> boundsOf(const std::optional<QueryDateResolver::Range>& range)
{
    if (!range)
        return std::nullopt;
    return Bounds{range->lowerBound.milliseconds, range->upperBound.milliseconds};
}

// Reads the creation range out of a filter, so the results of keyFilter and wordFilter compare in
// the same way as plain ranges.
std::optional<Bounds> boundsOf(const std::optional<SearchFilter>& filter)
{
    if (!filter)
        return std::nullopt;
    return Bounds{filter->createdRange().lowerBound.milliseconds, filter->createdRange().upperBound.milliseconds};
}

// The current time is passed in, so no result depends on the day the tests run. The locale is
// Turkish in every zone.
QueryDateResolver resolver(const char* zone, std::int64_t now)
{
    return QueryDateResolver{Calendar(zone, "tr-TR"), Timestamp(now)};
}

TEST(QueryDateResolver, ValuesNameDaysMonthsYearsAndInstants)
{
    const auto dates = resolver("Europe/Istanbul", wednesday);
    // Now is on Wednesday 3 January 2024. "thu" is therefore six days back, on 28 December, while
    // "wed" is today. A duration names an instant, so both bounds are equal; a year or month
    // reaches to the last millisecond before the next one. 100000 days is the longest duration
    // accepted, and its bounds are negative, so range itself does not clamp at the epoch although
    // the year 1969 is refused.
    const std::pair<const char*, std::optional<Bounds>> cases[] = {
        // Date words name single days; with a key, "week" and "month" are the days 6 and 29 back.
        {"today", istanbulDay(2024, 1, 3)},
        {"Dün", istanbulDay(2024, 1, 2)},
        {"hafta", istanbulDay(2023, 12, 28)},
        {"month", istanbulDay(2023, 12, 5)},
        // Weekdays: the most recent one, today included.
        {"wed", istanbulDay(2024, 1, 3)},
        {"Çarşamba", istanbulDay(2024, 1, 3)},
        {"mon", istanbulDay(2024, 1, 1)},
        {"thu", istanbulDay(2023, 12, 28)},
        {"pazar", istanbulDay(2023, 12, 31)},
        // Durations count exact hours back from now.
        {"0h", Bounds{wednesday, wednesday}},
        {"+2H", Bounds{wednesday - 2 * hourMilliseconds, wednesday - 2 * hourMilliseconds}},
        {"3d", Bounds{wednesday - 72 * hourMilliseconds, wednesday - 72 * hourMilliseconds}},
        {"100000d", Bounds{wednesday - 100000 * dayMilliseconds, wednesday - 100000 * dayMilliseconds}},
        {"100001d", std::nullopt},
        {"-3d", std::nullopt},
        {"3m", std::nullopt},
        {"d", std::nullopt},
        {"3.5d", std::nullopt},
        // Calendar dates.
        {"2024", Bounds{utc(2024, 1, 1) - 3 * hourMilliseconds, utc(2025, 1, 1) - 3 * hourMilliseconds - 1}},
        {"2024-02", Bounds{utc(2024, 2, 1) - 3 * hourMilliseconds, utc(2024, 3, 1) - 3 * hourMilliseconds - 1}},
        {"2024/2/5", istanbulDay(2024, 2, 5)},
        {"2024--02", Bounds{utc(2024, 2, 1) - 3 * hourMilliseconds, utc(2024, 3, 1) - 3 * hourMilliseconds - 1}},
        {"31.12.2024", istanbulDay(2024, 12, 31)},
        {"29.02.2024", istanbulDay(2024, 2, 29)},
        {"29.02.2023", std::nullopt},
        {"2023-02-30", std::nullopt},
        {"2024-13", std::nullopt},
        {"2024-00", std::nullopt},
        {"1969", std::nullopt},
        {"24-12-31", std::nullopt},
        {"12/2024", std::nullopt},
        {"20245", std::nullopt},
        {"2024-1-2-3", std::nullopt},
        {"\u0662\u0660\u0662\u0664", std::nullopt}, // digits of another script
        {"", std::nullopt},
        {"soon", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(boundsOf(dates.range(value)), expected);
    }
}

TEST(QueryDateResolver, KeysTurnRangesIntoCreationFilters)
{
    using Key = QueryVocabulary::Key;
    const auto dates = resolver("Europe/Istanbul", wednesday);
    const std::int64_t twoDaysAgo = wednesday - 48 * hourMilliseconds;
    // "after" runs from the start of the value's range to the largest timestamp, "before" from 0
    // to one millisecond ahead of that start, and "on" takes the range as it is. Two dots join the
    // start of the left value to the end of the right one, and a missing side becomes 0 or the
    // largest timestamp. A range without either side, with its ends reversed or with one
    // unreadable side gives no filter. The last row has a valid date, so its refusal is owed to
    // the key.
    const struct {
        Key key;
        const char* value;
        std::optional<Bounds> expected;
    } cases[] = {
        {Key::after, "2d", Bounds{twoDaysAgo, largest}},
        {Key::before, "2d", Bounds{0, twoDaysAgo - 1}},
        {Key::on, "2d", Bounds{twoDaysAgo, twoDaysAgo}},
        // "after" includes the named day, "before" leaves it out.
        {Key::after, "yesterday", Bounds{istanbulDay(2024, 1, 2).first, largest}},
        {Key::before, "bugün", Bounds{0, istanbulDay(2024, 1, 3).first - 1}},
        {Key::on, "2024-01-01..2024-01-31", Bounds{istanbulDay(2024, 1, 1).first, istanbulDay(2024, 1, 31).second}},
        {Key::on, "..2023", Bounds{0, utc(2024, 1, 1) - 3 * hourMilliseconds - 1}},
        {Key::on, "2024..", Bounds{utc(2024, 1, 1) - 3 * hourMilliseconds, largest}},
        {Key::on, "..", std::nullopt},
        {Key::on, "2024-02-01..2024-01-01", std::nullopt},
        {Key::on, "2024..soon", std::nullopt},
        {Key::after, "soon", std::nullopt},
        // 1970 began two hours before the epoch in Istanbul, so nothing lies before it.
        {Key::before, "1970", std::nullopt},
        {Key::type, "today", std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.value);
        EXPECT_EQ(boundsOf(dates.keyFilter(testCase.key, testCase.value)), testCase.expected);
    }
}

TEST(QueryDateResolver, BareDateWordsCoverTheLastDaysIncludingToday)
{
    using Word = QueryVocabulary::DateWord;
    const auto dates = resolver("Europe/Istanbul", wednesday);
    const std::int64_t endOfToday = istanbulDay(2024, 1, 3).second;
    EXPECT_EQ(boundsOf(dates.wordFilter(Word::today)), istanbulDay(2024, 1, 3));
    EXPECT_EQ(boundsOf(dates.wordFilter(Word::yesterday)), istanbulDay(2024, 1, 2));
    // A bare word spans all the days up to now, where the same word as a key's value names one
    // day. "week" covers 28 December to 3 January, seven days with today, and "month" starts on 5
    // December and covers thirty.
    EXPECT_EQ(boundsOf(dates.wordFilter(Word::week)), (Bounds{istanbulDay(2023, 12, 28).first, endOfToday}));
    EXPECT_EQ(boundsOf(dates.wordFilter(Word::month)), (Bounds{istanbulDay(2023, 12, 5).first, endOfToday}));
}

TEST(QueryDateResolver, DaysAcrossClockChangesKeepTheirTrueLength)
{
    // Berlin sprang forward on 31 March 2024 and fell back on 27 October 2024.
    EXPECT_EQ(boundsOf(resolver("Europe/Berlin", utc(2024, 3, 31, 10)).range("today")),
              (Bounds{utc(2024, 3, 30, 23), utc(2024, 3, 31, 22) - 1}));
    // The day that fell back has 25 hours, from 22:00 UTC on the 26th to 23:00 UTC on the 27th.
    EXPECT_EQ(boundsOf(resolver("Europe/Berlin", utc(2024, 10, 28, 10)).range("yesterday")),
              (Bounds{utc(2024, 10, 26, 22), utc(2024, 10, 27, 23) - 1}));

    // São Paulo skipped the midnight of 4 November 2018: that day began at 01:00 and the next one
    // at its own midnight, so consecutive days neither overlap nor leave a gap.
    const auto saoPaulo = resolver("America/Sao_Paulo", utc(2018, 11, 4, 15));
    // The offset went from three hours behind UTC to two. 01:00 local time is therefore 03:00 UTC
    // and the next midnight 02:00 UTC, which makes a day of 23 hours.
    const Bounds fourth{utc(2018, 11, 4, 3), utc(2018, 11, 5, 2) - 1};
    EXPECT_EQ(boundsOf(saoPaulo.range("today")), fourth);
    EXPECT_EQ(boundsOf(saoPaulo.range("2018-11-04")), fourth);
    EXPECT_EQ(boundsOf(saoPaulo.range("2018-11-05"))->first, fourth.second + 1);
    // The month began at the old offset but ends at the new one, so midnight on 1 December is
    // 02:00 UTC; using the offset of its first day would add an hour.
    EXPECT_EQ(boundsOf(saoPaulo.range("2018-11"))->second, utc(2018, 12, 1, 2) - 1);
}

} // namespace
} // namespace tavlo
