// Wall-clock readings through ICU's Gregorian calendar, and the host's time zone.
#include "Platform/Text/WallClockTime.h"

#include "Platform/Text/IcuString.h"
#include "Platform/Text/IcuTimeZone.h"

#include <unicode/gregocal.h>

#include <memory>

namespace tavlo {

namespace {

// Beyond 2^53 ms ICU's double milliseconds are no longer exact (as in Calendar.cpp).
constexpr std::int64_t largestExactMilliseconds = std::int64_t{1} << 53;

} // namespace

std::optional<WallClockTime> WallClockTime::at(std::int64_t instant, std::string_view timeZoneIdentifier)
{
    // Both bounds are themselves allowed. The check comes before the zone is looked up, so an
    // instant out of range gives none whatever the zone.
    if (instant > largestExactMilliseconds || instant < -largestExactMilliseconds)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adopts the zone and deletes it, hence release(). ICU calls do nothing once the
    // status holds a failure, so the one check after the last reading covers them all.
    icu::GregorianCalendar calendar(icuText::timeZoneNamed(timeZoneIdentifier).release(), status);
    calendar.setTime(static_cast<UDate>(instant), status);
    // The extended year runs on through zero, where UCAL_YEAR would count within an era and give 1
    // for 1 BC.
    const std::int32_t year = calendar.get(UCAL_EXTENDED_YEAR, status);
    const std::int32_t month = calendar.get(UCAL_MONTH, status);
    const std::int32_t day = calendar.get(UCAL_DATE, status);
    const std::int32_t hour = calendar.get(UCAL_HOUR_OF_DAY, status);
    const std::int32_t minute = calendar.get(UCAL_MINUTE, status);
    if (U_FAILURE(status))
        return std::nullopt;
    // ICU counts months from 0. Instant 0 in UTC reads month 0, day 1, and gives 1970, 1, 1, 0, 0.
    return WallClockTime{year, month + 1, day, hour, minute};
}

std::string hostTimeZoneIdentifier()
{
    // The caller owns the detected zone. Detecting leaves ICU's default zone as it was.
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    if (!zone || *zone == icu::TimeZone::getUnknown())
        return "UTC";
    icu::UnicodeString identifier;
    zone->getID(identifier);
    return icuText::toUTF8(identifier);
}

} // namespace tavlo
