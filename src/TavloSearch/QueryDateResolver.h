// Turns the date values of a query into closed ranges of milliseconds for the `created` filter:
// relative date words ("today", "dün"), weekday names (the most recent one, today included),
// durations counted back from now ("3d" is exactly 72 hours ago), and calendar dates as a year, a
// year and month, or a day ("2024", "2024-02", "31.12.2024").
//
// Every day, month and year runs from its first millisecond in the calendar's time zone to one
// millisecond before the next one begins, so days across a daylight-saving change last 23 or 25
// hours. One resolver serves one parse, so every date of a query counts from the same `now`.
#pragma once

#include "Platform/Text/Calendar.h"
#include "TavloDomain/SearchFilter.h"
#include "TavloSearch/QueryVocabulary.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavlo {

struct QueryDateResolver {
    using Range = SearchFilter::CreatedRange;

    Calendar calendar;
    Timestamp now;

    // The range a value names, or none when it is no date. Values are normalised here.
    std::optional<Range> range(std::string_view value) const;
    // The filter of `before`, `after` or `on` with the value; none for other keys and for values
    // that are no dates.
    std::optional<SearchFilter> keyFilter(QueryVocabulary::Key key, std::string_view value) const;
    // The filter of a bare date word: today, yesterday, or the last 7 or 30 days including today.
    std::optional<SearchFilter> wordFilter(QueryVocabulary::DateWord word) const;

    // The calendar day that contains the instant.
    std::optional<Range> dayRange(Timestamp instant) const;
    // The calendar day `days` days from today (negative: back).
    std::optional<Range> dayRangeOffset(std::int32_t days) const;
    // A whole number of hours ("h"), days ("d") or weeks ("w") before now, up to 100000 of them.
    std::optional<Timestamp> relativeInstant(std::string_view normalizedValue) const;
    // A calendar year, month or day written with "-", "/" or "." between its numbers.
    std::optional<Range> absoluteRange(std::string_view normalizedValue) const;
    // The year, month or day; none when it does not exist or lies before 1970 or after 9999.
    std::optional<Range> calendarRange(std::int64_t year, std::optional<std::int64_t> month, std::optional<std::int64_t> day) const;
};

} // namespace tavlo
