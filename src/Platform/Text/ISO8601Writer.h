// Instants written as ISO 8601 text in one time zone: "2023-11-14T23:13:20+01:00".
//
// Always the proleptic Gregorian calendar with ASCII digits, whatever the user's locale, so the
// text reads back anywhere. The zone's offset at the instant comes from ICU's zone data (daylight
// saving included); it is written "Z" when zero, else as a sign, hours and minutes ("+05:30"), with
// ":" and the seconds added only for the old local-mean-time offsets that have them. Years have at
// least four digits; years before 1 are written in astronomical numbering with a minus sign
// ("-0001" is 2 BC).
//
// A writer is immutable once made; writing from several threads at once is safe.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class ISO8601Writer {
public:
    enum class Fields {
        date, // "2015-10-21"
        time, // "16:29:24"
        dateTime, // "2015-10-21T16:29:24-07:00"
    };

    // `timeZoneIdentifier` is an IANA name ("Asia/Kolkata", "UTC") or a custom offset
    // ("GMT+03:00"). Throws TextError for a zone ICU does not know.
    explicit ISO8601Writer(std::string_view timeZoneIdentifier);

    // The instant, `secondsSince1970` whole seconds after 1970-01-01T00:00:00Z, in the zone. None
    // beyond about ±285,000 years, where ICU's offsets are no longer exact.
    std::optional<std::string> text(std::int64_t secondsSince1970, Fields fields = Fields::dateTime) const;

private:
    struct Implementation;
    std::shared_ptr<const Implementation> implementation_;
};

// The identifier of the zone the computer's clock shows, as ICU finds it (the TZ variable first,
// then the system's setting); "UTC" when it cannot be found. For a zone without a name ICU knows,
// its current offset as a custom zone ("GMT+03:00").
std::string currentTimeZoneIdentifier();

} // namespace tavlo
