// Dates of the proleptic Gregorian calendar as counts of days from 1970-01-01, the calendar of
// ISO 8601 text: it runs on before 1582 without ICU's switch to the Julian calendar.
// Private to the text layer: no header outside src/Platform/Text includes it.
#pragma once

#include <cstdint>

namespace tavlo::civil {

// The quotient rounded toward negative infinity; `divisor` must be positive.
constexpr std::int64_t floorDivision(std::int64_t dividend, std::int64_t divisor)
{
    const std::int64_t quotient = dividend / divisor;
    return dividend % divisor < 0 ? quotient - 1 : quotient;
}

struct CivilDate {
    std::int64_t year; // astronomical numbering: 0 is 1 BC
    int month; // 1 to 12
    int day; // 1 to 31
};

// By the era arithmetic of Howard Hinnant's "chrono-Compatible Low-Level Date Algorithms": eras of
// 400 years that start on March 1st, so the leap day is the last day of its era-year.
constexpr CivilDate civilDate(std::int64_t daysSince1970)
{
    const std::int64_t days = daysSince1970 + 719'468;
    const std::int64_t era = floorDivision(days, 146'097);
    const std::int64_t dayOfEra = days - era * 146'097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// The inverse of civilDate for a month from 1 to 12 and a day that exists in it.
constexpr std::int64_t daysSince1970(CivilDate date)
{
    const std::int64_t year = date.month <= 2 ? date.year - 1 : date.year;
    const std::int64_t era = floorDivision(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t shiftedMonth = date.month > 2 ? date.month - 3 : date.month + 9;
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

constexpr int daysInMonth(std::int64_t year, int month)
{
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : lengths[month - 1];
}

} // namespace tavlo::civil
