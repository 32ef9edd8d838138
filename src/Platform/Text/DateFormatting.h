// Instants written for people: in a locale's own calendar (Buddhist years for Thai, Gregorian for
// most), its month and weekday names, digits and field order, in a given time zone.
//
// Two ways to say what to write: an LDML date-format pattern ("yyyy-MM-dd HH:mm", "d MMMM y"),
// written exactly as given, or a skeleton that names only the fields ("yMMMd", "jmm") and lets the
// locale's data choose their order, separators and hour cycle; a skeleton of date and time fields
// joins the two parts with the locale's own date-time pattern ("Oct 21, 2015, 4:29 PM"). The
// locale and zone are always given, never taken from the process (where LANG=C would make the
// default locale en_US_POSIX). Capitalisation is as the locale's data writes it in running text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavlo {

struct DateFormatPlace {
    // A BCP 47 or ICU locale name ("de-DE", "tr_TR"); the empty one is the root locale.
    std::string_view localeIdentifier;
    // An IANA zone ("Asia/Kolkata") or a custom offset ("GMT+03:00"). Throws TextError when ICU
    // does not know it.
    std::string_view timeZoneIdentifier;
};

// The instant, milliseconds since 1970-01-01T00:00:00Z, by the pattern. A pattern ICU cannot use
// (an unquoted letter that names no field) gives the empty text.
std::string formattedDate(std::int64_t instant, std::string_view pattern, DateFormatPlace place);

// The instant by the locale's best pattern for the skeleton's fields.
std::string formattedDateFromSkeleton(std::int64_t instant, std::string_view skeleton, DateFormatPlace place);

} // namespace tavlo
