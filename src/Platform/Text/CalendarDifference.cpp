// Each thread keeps the ICU calendar of the last zone and locale it counted in: making one costs
// far more than counting with it, and a list counts for every row.
#include "Platform/Text/CalendarDifference.h"

#include "Platform/Text/IcuCalendarField.h"
#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuTimeZone.h"
#include "Platform/Text/TextError.h"

#include <unicode/calendar.h>

#include <memory>
#include <string>

namespace tavlo {
namespace {

// Instants beyond 2^53 ms lose exactness as ICU's double milliseconds.
constexpr std::int64_t largestCountedMilliseconds = std::int64_t{1} << 53;

icu::Calendar* calendarFor(std::string_view timeZoneIdentifier, std::string_view localeIdentifier)
{
    thread_local std::string madeFor;
    thread_local std::unique_ptr<icu::Calendar> calendar;
    std::string key = std::string(timeZoneIdentifier) + "|" + std::string(localeIdentifier);
    if (calendar && madeFor == key)
        return calendar.get();
    std::unique_ptr<icu::TimeZone> zone;
    try {
        zone = icuText::openTimeZone(timeZoneIdentifier);
    } catch (const TextError&) {
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    calendar.reset(icu::Calendar::createInstance(zone.release(), icuText::localeNamed(localeIdentifier), status));
    if (U_FAILURE(status))
        calendar.reset();
    madeFor = calendar ? std::move(key) : std::string();
    return calendar.get();
}

bool isCountable(std::int64_t instant)
{
    return instant <= largestCountedMilliseconds && instant >= -largestCountedMilliseconds;
}

} // namespace

std::optional<CalendarDifference> largestCalendarDifference(std::string_view timeZoneIdentifier, std::string_view localeIdentifier,
                                                            std::int64_t from, std::int64_t to, Calendar::Unit smallest)
{
    icu::Calendar* calendar = calendarFor(timeZoneIdentifier, localeIdentifier);
    if (!calendar || !isCountable(from) || !isCountable(to))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(static_cast<UDate>(from), status);
    // Each count moves the calendar on by the whole units counted, so the next unit counts only
    // what is left over.
    for (const Calendar::Unit unit : {Calendar::Unit::year, Calendar::Unit::month, Calendar::Unit::day, Calendar::Unit::hour,
                                      Calendar::Unit::minute, Calendar::Unit::second}) {
        const std::int32_t amount = calendar->fieldDifference(static_cast<UDate>(to), icuText::calendarField(unit), status);
        if (U_FAILURE(status))
            return std::nullopt;
        if (amount != 0 || unit == smallest)
            return CalendarDifference{unit, amount};
    }
    return CalendarDifference{smallest, 0};
}

} // namespace tavlo
