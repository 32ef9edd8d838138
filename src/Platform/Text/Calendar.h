// Calendar arithmetic in one time zone and locale: where a day starts, which weekday an instant
// falls on, and adding days, months or years the way a person counts them on a wall calendar.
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
    enum class Unit { day, month, year };

    // A date as the calendar names it: the era's year, the month from 1 and the day of the month.
    struct Day {
        std::int32_t year;
        std::int32_t month;
        std::int32_t day;

        bool operator==(const Day&) const = default;
    };

    // A time on the zone's clocks: the day, the hour from 0 to 23 and the minute.
    struct WallTime {
        Day day;
        std::int32_t hour;
        std::int32_t minute;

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

    // Each operation gives none when an instant or a result lies outside the span the calendar
    // can compute (far beyond any stored time).

    // The first instant of the day that contains `instant`.
    std::optional<std::int64_t> startOfDay(std::int64_t instant) const;
    // The first instant of the named day. Out-of-range fields roll over (the 30th of February is
    // early March), so a caller that needs the day to exist compares `day` of the result.
    std::optional<std::int64_t> startOfDay(Day day) const;
    // `instant` moved by `amount` units, keeping the wall-clock time where it exists.
    std::optional<std::int64_t> adding(Unit unit, std::int32_t amount, std::int64_t instant) const;
    // 1 for Sunday through 7 for Saturday, whatever day the locale starts its week with.
    std::optional<int> weekday(std::int64_t instant) const;
    std::optional<Day> day(std::int64_t instant) const;
    std::optional<WallTime> wallTime(std::int64_t instant) const;
    // The first instant at which the clocks show the wall time; a time that a clock change skips
    // means the first instant after the gap. Out-of-range fields roll over as days do (hour 24 is
    // midnight of the next day).
    std::optional<std::int64_t> instant(WallTime time) const;

private:
    struct Implementation;
    std::shared_ptr<const Implementation> implementation_;
};

} // namespace tavlo
