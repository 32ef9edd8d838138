// Calendar arithmetic in one time zone and locale: where a day starts, which weekday an instant
// falls on, which instant a wall-clock date and time names, and adding years, months, days, hours,
// minutes or seconds the way a person counts them on a wall calendar.
//
// The zone and locale are always given, never taken from the process, so the same query resolves
// alike in tests and for the user. Days are not 24 hours long: across a daylight-saving change a
// day lasts 23 or 25 hours, and where clocks jump at midnight the day starts at the first wall
// time that exists. The locale picks the calendar system (Gregorian for most). Instants are
// milliseconds since 1970-01-01T00:00:00 UTC.
//
// A calendar is immutable once made; using one from several threads at once is safe.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class Calendar {
public:
    enum class Unit { year, month, day, hour, minute, second };

    // A date as the calendar names it: the era's year, the month from 1 and the day of the month.
    struct Day {
        std::int32_t year;
        std::int32_t month;
        std::int32_t day;

        bool operator==(const Day&) const = default;
    };

    // A date and a wall-clock time as the calendar names them.
    struct WallTime {
        Day day;
        std::int32_t hour = 0;
        std::int32_t minute = 0;
        std::int32_t second = 0;

        bool operator==(const WallTime&) const = default;
    };

    // `timeZoneIdentifier` is an IANA name ("Europe/Istanbul", "UTC"); `localeIdentifier` a BCP 47
    // or ICU locale name ("tr-TR", "en_US"). Throws TextError for a time zone ICU does not know.
    Calendar(std::string_view timeZoneIdentifier, std::string_view localeIdentifier);
    ~Calendar();
    Calendar(const Calendar&);
    Calendar& operator=(const Calendar&);
    Calendar(Calendar&&) noexcept;
    Calendar& operator=(Calendar&&) noexcept;

    const std::string& timeZoneIdentifier() const;
    // The same calendar system and locale in another zone; none for a zone ICU does not know.
    std::optional<Calendar> inTimeZone(std::string_view timeZoneIdentifier) const;

    // Each operation gives none when an instant or a result lies outside the span the calendar
    // can compute (far beyond any stored time).

    // The first instant of the day that contains `instant`.
    std::optional<std::int64_t> startOfDay(std::int64_t instant) const;
    // The first instant of the named day. Out-of-range fields roll over (the 30th of February is
    // early March), so a caller that needs the day to exist compares `day` of the result.
    std::optional<std::int64_t> startOfDay(Day day) const;
    // The instant the wall time names, its fields read leniently: out-of-range ones roll over
    // into the next unit (24:00 is the next day's midnight, month 13 next year's January), so a
    // caller that needs the fields to exist compares `day` of the result. A time that a clock
    // change skips is read with the offset before the change (02:30 on a spring-forward night is
    // 03:30); a repeated one means its first occurrence.
    std::optional<std::int64_t> instant(WallTime wallTime) const;
    // `instant` moved by `amount` units. Years, months and days keep the wall-clock time where it
    // exists, and a day of the month that the new month lacks becomes its last day (31 January
    // plus a month is the end of February); hours, minutes and seconds are spans of elapsed time.
    std::optional<std::int64_t> adding(Unit unit, std::int32_t amount, std::int64_t instant) const;
    // 1 for Sunday through 7 for Saturday, whatever day the locale starts its week with.
    std::optional<int> weekday(std::int64_t instant) const;
    std::optional<Day> day(std::int64_t instant) const;
    // What the zone's clocks show at `instant`, to the second.
    std::optional<WallTime> wallTime(std::int64_t instant) const;

private:
    struct Implementation;
    std::shared_ptr<const Implementation> implementation_;
};

} // namespace tavlo
