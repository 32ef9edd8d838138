// What a wall clock shows at an instant in a time zone: the Gregorian date and the time of day
// to the minute, as people read it (so across a daylight-saving change the hour jumps or repeats).
//
// The zone is always given, never taken from the process, so the same instant reads alike in
// tests and for the user; hostTimeZoneIdentifier() names the zone the system is set to, for
// callers that want the user's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct WallClockTime {
    std::int32_t year;   // proleptic Gregorian, 0 for 1 BC
    std::int32_t month;  // 1 to 12
    std::int32_t day;    // 1 to 31
    std::int32_t hour;   // 0 to 23
    std::int32_t minute; // 0 to 59

    // The reading at `instant` (milliseconds since 1970-01-01T00:00:00 UTC) in the zone named by
    // its IANA identifier; none for an instant beyond any stored time. Throws TextError for a zone
    // ICU does not know.
    static std::optional<WallClockTime> at(std::int64_t instant, std::string_view timeZoneIdentifier);

    bool operator==(const WallClockTime&) const = default;
};

// The IANA identifier of the zone the system is set to (the TZ variable, else /etc/localtime), such
// as "Europe/Istanbul"; "UTC" when the system names none that ICU knows.
std::string hostTimeZoneIdentifier();

} // namespace tavlo
