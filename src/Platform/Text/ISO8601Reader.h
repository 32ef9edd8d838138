// Instants read from ISO 8601 date-times in extended form that carry their own zone:
// "2023-11-14T22:13:20Z", "2023-11-14T23:13:20.5+01:00", "2023-11-14T23:13:20+0100".
//
// The date is one of the proleptic Gregorian calendar, as the ISO 8601 writer writes it; digits
// are ASCII. Exactly this form is read: a four-digit year, two-digit month, day, hours, minutes
// and seconds, optional fractional seconds after ".", then "Z" or a signed offset of two-digit
// hours and minutes with or without ":". Fields must exist (no 24:00, no 31 April, no leap
// second) and an offset must stay below 24 hours.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavlo {

struct ISO8601Instant {
    // Whole seconds since 1970-01-01T00:00:00Z, rounded down.
    std::int64_t secondsSince1970;
    // The digits of the fractional seconds as written, a view into the text; empty without.
    std::string_view fractionDigits;
};

// None when the text is not exactly such a date-time.
std::optional<ISO8601Instant> readISO8601DateTime(std::string_view text);

} // namespace tavlo
