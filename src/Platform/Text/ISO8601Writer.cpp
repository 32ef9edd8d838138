// ISO 8601 text from ICU's zone offsets and the civil-date arithmetic of the proleptic Gregorian
// calendar. ICU's own Gregorian calendar switches to the Julian one before 1582, which ISO 8601
// never does, so the date fields are computed from the day count (CivilDate.h).
#include "Platform/Text/ISO8601Writer.h"

#include "Platform/Text/CivilDate.h"
#include "Platform/Text/IcuString.h"
#include "Platform/Text/IcuTimeZone.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace tavlo {

namespace {

// Beyond 2^53 ms ICU's double milliseconds lose exactness.
constexpr std::int64_t largestSeconds = (std::int64_t{1} << 53) / 1000;
constexpr std::int64_t secondsPerDay = 86'400;

void appendYear(std::string& text, std::int64_t year)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, year < 0 ? "-%04lld" : "%04lld", static_cast<long long>(std::llabs(year)));
    text += digits;
}

void appendTwoDigits(std::string& text, std::int64_t value)
{
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

void appendOffset(std::string& text, std::int64_t offsetSeconds)
{
    if (offsetSeconds == 0) {
        text += 'Z';
        return;
    }
    text += offsetSeconds < 0 ? '-' : '+';
    const std::int64_t magnitude = std::llabs(offsetSeconds);
    appendTwoDigits(text, magnitude / 3600);
    text += ':';
    appendTwoDigits(text, magnitude / 60 % 60);
    if (magnitude % 60 != 0) {
        text += ':';
        appendTwoDigits(text, magnitude % 60);
    }
}

std::string detectedTimeZoneIdentifier()
{
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    if (!host || *host == icu::TimeZone::getUnknown())
        return "UTC";
    icu::UnicodeString identifier;
    host->getID(identifier);
    std::unique_ptr<icu::TimeZone> named(icu::TimeZone::createTimeZone(identifier));
    if (named && *named != icu::TimeZone::getUnknown())
        return icuText::toUTF8(identifier);
    // A zone ICU made from the host's offset alone, under a name it cannot open again.
    const int minutes = static_cast<int>(host->getRawOffset() / 60'000);
    char custom[16];
    std::snprintf(custom, sizeof custom, "GMT%c%02d:%02d", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
    return custom;
}

} // namespace

struct ISO8601Writer::Implementation {
    std::unique_ptr<const icu::TimeZone> zone;
};

ISO8601Writer::ISO8601Writer(std::string_view timeZoneIdentifier)
    : implementation_(std::make_shared<Implementation>(Implementation{icuText::openTimeZone(timeZoneIdentifier)}))
{
}

std::optional<std::string> ISO8601Writer::text(std::int64_t secondsSince1970, Fields fields) const
{
    if (secondsSince1970 > largestSeconds || secondsSince1970 < -largestSeconds)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    int32_t rawOffset = 0;
    int32_t daylightOffset = 0;
    implementation_->zone->getOffset(static_cast<UDate>(secondsSince1970) * 1000.0, false, rawOffset, daylightOffset, status);
    if (U_FAILURE(status))
        return std::nullopt;
    // ICU's offsets are whole seconds in every zone it ships.
    const std::int64_t offsetSeconds = (std::int64_t{rawOffset} + daylightOffset) / 1000;
    const std::int64_t local = secondsSince1970 + offsetSeconds;
    const std::int64_t day = civil::floorDivision(local, secondsPerDay);
    const std::int64_t secondOfDay = local - day * secondsPerDay;

    std::string text;
    if (fields != Fields::time) {
        const civil::CivilDate date = civil::civilDate(day);
        appendYear(text, date.year);
        text += '-';
        appendTwoDigits(text, date.month);
        text += '-';
        appendTwoDigits(text, date.day);
    }
    if (fields == Fields::dateTime)
        text += 'T';
    if (fields != Fields::date) {
        appendTwoDigits(text, secondOfDay / 3600);
        text += ':';
        appendTwoDigits(text, secondOfDay / 60 % 60);
        text += ':';
        appendTwoDigits(text, secondOfDay % 60);
    }
    if (fields == Fields::dateTime)
        appendOffset(text, offsetSeconds);
    return text;
}

std::string currentTimeZoneIdentifier()
{
    // Detecting the host's zone reads the system's zone data every time, far more than the callers'
    // own work (a relative date of every row); a thread keeps the last answer for as long as TZ and
    // the zone /etc/localtime names stay the same.
    const char* variable = std::getenv("TZ");
    std::string key = variable == nullptr ? std::string("\n") : std::string(variable) + "\n";
    std::array<char, 256> target{};
    const ssize_t length = readlink("/etc/localtime", target.data(), target.size());
    if (length > 0)
        key.append(target.data(), static_cast<std::size_t>(length));
    thread_local std::optional<std::pair<std::string, std::string>> last;
    if (last && last->first == key)
        return last->second;
    std::string identifier = detectedTimeZoneIdentifier();
    last.emplace(std::move(key), identifier);
    return identifier;
}

} // namespace tavlo
