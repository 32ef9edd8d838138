// Calendar arithmetic with ICU's calendars. Each operation works on its own clone of a prototype
// calendar, because ICU calendars change state while they compute and so cannot be shared.
#include "Platform/Text/Calendar.h"

#include "Platform/Text/IcuCalendarField.h"
#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuTimeZone.h"
#include "Platform/Text/TextError.h"

#include <unicode/calendar.h>

#include <cmath>

namespace tavlo {

namespace {

// Instants beyond 2^53 ms (about 285,000 years) lose exactness as ICU's double milliseconds, so
// they count as outside the calendar's span.
constexpr std::int64_t largestExactMilliseconds = std::int64_t{1} << 53;

// Tells whether ICU's result fits the span, its two ends included. NaN and infinities fail here,
// which keeps the cast to an integer in instantOf defined.
bool isExact(double milliseconds)
{
    return std::isfinite(milliseconds) && std::fabs(milliseconds) <= static_cast<double>(largestExactMilliseconds);
}

} // namespace

// What every copy of a Calendar shares. Nothing changes it once a Calendar holds it: operations
// clone the prototype and set only the clone.
struct Calendar::Implementation {
    std::string timeZoneIdentifier;
    std::unique_ptr<icu::Calendar> prototype;

    // A fresh calendar set to the instant; none when the instant is outside the span.
    std::unique_ptr<icu::Calendar> at(std::int64_t instant) const
    {
        // Checked before the cast to UDate, since every whole number up to 2^53 has an exact
        // double and larger ones may be rounded.
        if (instant > largestExactMilliseconds || instant < -largestExactMilliseconds)
            return nullptr;
        std::unique_ptr<icu::Calendar> calendar(prototype->clone());
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime(static_cast<UDate>(instant), status);
        return U_SUCCESS(status) ? std::move(calendar) : nullptr;
    }

    // Reading the time makes ICU resolve fields that were set but not yet computed, so a failure
    // to resolve them shows up here, not at the set calls.
    static std::optional<std::int64_t> instantOf(icu::Calendar& calendar)
    {
        UErrorCode status = U_ZERO_ERROR;
        UDate time = calendar.getTime(status);
        if (U_FAILURE(status) || !isExact(time))
            return std::nullopt;
        // Rounds towards the past on both sides of 1970: -0.5 becomes -1, where a bare cast would
        // give 0.
        return static_cast<std::int64_t>(std::floor(time));
    }

    static std::optional<std::int32_t> field(const icu::Calendar& calendar, UCalendarDateFields which)
    {
        UErrorCode status = U_ZERO_ERROR;
        std::int32_t value = calendar.get(which, status);
        if (U_FAILURE(status))
            return std::nullopt;
        return value;
    }
};

Calendar::Calendar(std::string_view timeZoneIdentifier, std::string_view localeIdentifier)
{
    UErrorCode status = U_ZERO_ERROR;
    // createInstance takes ownership of the zone, hence the release.
    std::unique_ptr<icu::Calendar> prototype(
        icu::Calendar::createInstance(icuText::openTimeZone(timeZoneIdentifier).release(), icuText::localeNamed(localeIdentifier), status));
    if (U_FAILURE(status) || !prototype)
        throw TextError("Could not make a calendar for the locale \"" + std::string(localeIdentifier) + "\": " + u_errorName(status));
    // A wall time that a clock change skips means the first instant after the gap; one it repeats
    // means its first occurrence. So a day always starts at its first instant.
    prototype->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    prototype->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);

    auto implementation = std::make_shared<Implementation>();
    // Kept as the caller spelled it, not as ICU may name the zone.
    implementation->timeZoneIdentifier = std::string(timeZoneIdentifier);
    implementation->prototype = std::move(prototype);
    implementation_ = std::move(implementation);
}

// Copies share one implementation and clone no ICU calendar. A moved-from Calendar holds none, so
// it may only be destroyed or assigned to.
Calendar::~Calendar() = default;
Calendar::Calendar(const Calendar&) = default;
Calendar& Calendar::operator=(const Calendar&) = default;
Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;

const std::string& Calendar::timeZoneIdentifier() const
{
    return implementation_->timeZoneIdentifier;
}

std::optional<Calendar> Calendar::inTimeZone(std::string_view timeZoneIdentifier) const
{
    std::unique_ptr<icu::TimeZone> zone;
    try {
        zone = icuText::openTimeZone(timeZoneIdentifier);
    } catch (const TextError&) {
        return std::nullopt;
    }
    // The clone brings along the calendar system, the locale's settings and both wall-time
    // options, so only the zone needs replacing.
    std::unique_ptr<icu::Calendar> prototype(implementation_->prototype->clone());
    prototype->adoptTimeZone(zone.release());
    auto implementation = std::make_shared<Implementation>();
    implementation->timeZoneIdentifier = std::string(timeZoneIdentifier);
    implementation->prototype = std::move(prototype);
    // There is no default constructor, so the result starts as a copy and then has its pointer
    // replaced; this calendar keeps its own zone.
    Calendar calendar(*this);
    calendar.implementation_ = std::move(implementation);
    return calendar;
}

std::optional<std::int64_t> Calendar::startOfDay(std::int64_t instant) const
{
    auto calendar = implementation_->at(instant);
    if (!calendar)
        return std::nullopt;
    // All four fields must be zeroed, or the instant's own minutes or milliseconds would remain in
    // the result. Where clocks jump from 00:00 to 01:00, the skipped midnight resolves to 01:00
    // through the prototype's option.
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    return Implementation::instantOf(*calendar);
}

std::optional<std::int64_t> Calendar::startOfDay(Day day) const
{
    return instant(WallTime{day, 0, 0});
}

std::optional<std::int64_t> Calendar::instant(WallTime wallTime) const
{
    std::unique_ptr<icu::Calendar> calendar(implementation_->prototype->clone());
    // Overrides the prototype's option on this clone alone: a skipped 02:30 becomes 03:30 here,
    // where the prototype's setting would give 03:00.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    // The clone still carries the time the prototype was made. Without clearing, its milliseconds
    // would leak into the result, as the next call does not set them.
    calendar->clear();
    // ICU counts months from 0, so January goes in as 0, and month 13 as 12, which rolls over into
    // the next January.
    calendar->set(wallTime.day.year, wallTime.day.month - 1, wallTime.day.day, wallTime.hour, wallTime.minute, wallTime.second);
    return Implementation::instantOf(*calendar);
}

std::optional<std::int64_t> Calendar::adding(Unit unit, std::int32_t amount, std::int64_t instant) const
{
    auto calendar = implementation_->at(instant);
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // A negative amount moves back. In the Gregorian calendar, 29 February 2024 plus one year is
    // 28 February 2025, as the day is pinned to the month's length.
    calendar->add(icuText::calendarField(unit), amount, status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Checks the span again, since a start inside it can be moved out.
    return Implementation::instantOf(*calendar);
}

std::optional<int> Calendar::weekday(std::int64_t instant) const
{
    auto calendar = implementation_->at(instant);
    if (!calendar)
        return std::nullopt;
    // ICU already numbers Sunday as 1, so this field needs no shift, unlike the month.
    return Implementation::field(*calendar, UCAL_DAY_OF_WEEK);
}

std::optional<Calendar::Day> Calendar::day(std::int64_t instant) const
{
    auto time = wallTime(instant);
    if (!time)
        return std::nullopt;
    return time->day;
}

// Drops the milliseconds, so in UTC the instant 1500 reads as 00:00:01, and passing that to
// instant gives 1000. The era is dropped too: in the Gregorian calendar 1 BC and AD 1 both read as
// year 1.
std::optional<Calendar::WallTime> Calendar::wallTime(std::int64_t instant) const
{
    auto calendar = implementation_->at(instant);
    if (!calendar)
        return std::nullopt;
    auto year = Implementation::field(*calendar, UCAL_YEAR);
    auto month = Implementation::field(*calendar, UCAL_MONTH);
    auto dayOfMonth = Implementation::field(*calendar, UCAL_DATE);
    auto hour = Implementation::field(*calendar, UCAL_HOUR_OF_DAY);
    auto minute = Implementation::field(*calendar, UCAL_MINUTE);
    auto second = Implementation::field(*calendar, UCAL_SECOND);
    if (!year || !month || !dayOfMonth || !hour || !minute || !second)
        return std::nullopt;
    // Undoes the month shift made in instant, so a wall time read here can be passed back there.
    return WallTime{Day{*year, *month + 1, *dayOfMonth}, *hour, *minute, *second};
}

} // namespace tavlo
