/*
 * Reads a date, and a time if there is one, from fixed character positions, then has the calendar
 * turn them into an instant. The date part is strict and fails the whole parse, while an
 * unreadable time merely leaves a date without one.
 */
#include "TavloPreviews/DateFacts.h"

#include "Platform/Text/Calendar.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"

#include <string>

namespace tavlo {

namespace {

// A field of decimal digits with an optional sign, nothing else.
std::optional<std::int32_t> field(const std::u32string& scalars, std::size_t from, std::size_t to)
{
    // The range must be non-empty and lie within the text, because the first character is read
    // before any check; parse tests the length beforehand. Fields are at most four characters
    // wide, so the sum cannot overflow.
    std::size_t position = from;
    const bool negative = scalars[position] == U'-';
    if (scalars[position] == U'-' || scalars[position] == U'+')
        ++position;
    // A sign with nothing after it is no number.
    if (position == to)
        return std::nullopt;
    std::int32_t value = 0;
    for (; position < to; ++position) {
        if (scalars[position] < U'0' || scalars[position] > U'9')
            return std::nullopt;
        value = value * 10 + static_cast<std::int32_t>(scalars[position] - U'0');
    }
    return negative ? -value : value;
}

} // namespace

std::optional<DateFacts> DateFacts::parse(std::string_view text, const Calendar& calendar)
{
    // Code points make each index below count characters, not bytes.
    const std::u32string scalars = codePoints(trimmed(text, isSpaceOrTab));
    const std::size_t count = scalars.size();
    // The length is tested first, so that the indexes up to 9 exist.
    if (count < 10 || scalars[4] != U'-' || scalars[7] != U'-')
        return std::nullopt;
    const auto year = field(scalars, 0, 4);
    const auto month = field(scalars, 5, 7);
    const auto day = field(scalars, 8, 10);
    if (!year || !month || !day)
        return std::nullopt;

    Calendar::WallTime wallTime{Calendar::Day{*year, *month, *day}};
    bool hasTime = false;
    if (count >= 16 && (scalars[10] == U'T' || scalars[10] == U' ') && scalars[13] == U':') {
        const auto hour = field(scalars, 11, 13);
        const auto minute = field(scalars, 14, 16);
        if (hour && minute) {
            wallTime.hour = *hour;
            wallTime.minute = *minute;
            // Seconds are optional: missing ones leave the field alone, and unreadable ones count
            // as 0 without losing the hour and minute.
            if (count >= 19 && scalars[16] == U':')
                wallTime.second = field(scalars, 17, 19).value_or(0);
            hasTime = true;
        }
    }

    std::optional<Calendar> zoned;
    // A closing "Z" means the fields are UTC, so the same calendar is used in that zone.
    if (scalars.back() == U'Z')
        zoned = calendar.inTimeZone("UTC");
    const std::optional<std::int64_t> instant = (zoned ? *zoned : calendar).instant(wallTime);
    if (!instant)
        return std::nullopt;
    return DateFacts{Timestamp(*instant), hasTime};
}

} // namespace tavlo
