// The bodies of "timestamp.toDate" and "date.toTimestamp": Unix time to ISO 8601 date-times in a
// time zone, and dates or date-times back to Unix time.
//
// Zones are IANA identifiers ("Asia/Kolkata") or custom offsets ("GMT+03:00"). Both trim white
// space from the text first and are pure functions of the text and the zone.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

// A count of seconds (up to 12 digits), milliseconds (13 to 15) or microseconds (16 to 18) since
// 1970, with an optional sign and fraction, as "2023-11-14T23:13:20+01:00" in the zone. The exact
// fraction of the input is kept without trailing zeros (13 or more digits carry their own, and a
// written fraction is then dropped); a negative count with a fraction counts back from the second
// before ("-1.25" is 23:59:58.75). Years beyond 9999, which a zone east of UTC can reach, have five
// digits; years before 1 are astronomical ("-0001" is 2 BC).
// Throws TransformError::notApplicable("timestamp.toDate") for any other text, and
// TransformError::invalidInput("Timestamp is out of range") beyond 253,402,300,799 seconds either
// way (the end of 9999 UTC) or for decimal digits of another script.
std::string timestampToDate(std::string_view text, std::string_view timeZone);

// The seconds since 1970 (rounded down) of "2023-11-14T22:13:20Z" with a zone ("Z", "+01:00" or
// "+0100"), or of a date in the zone ("2023-11-14") with an optional time ("T22:13", "T22:13:20",
// "T22:13:20.5" or with ",5"; a space may stand for the "T"); milliseconds (rounded half away from
// zero) when the seconds have a fraction. A wall time is read in the Gregorian calendar, its fields
// rolling over (month 13 is next January, minute 75 the next hour) as long as the day of the month
// stays the one written.
// Throws TransformError::notApplicable("date.toTimestamp") when the text holds no such date.
std::string dateToTimestamp(std::string_view text, std::string_view timeZone);

} // namespace tavlo
