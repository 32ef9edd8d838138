// The date a date clip names, read from a fixed layout at the start of its text:
// "YYYY-MM-DD", optionally followed by "T" or a space and "HH:MM", optionally ":SS". Nothing after
// the fields read matters (fractions, offsets, words). A trailing capital Z reads the fields in
// UTC; otherwise the calendar's own zone applies (a numeric offset is not read).
//
// This is a narrow reading, not date detection. Field values go to the calendar unchecked, which
// reads them leniently (month 13 is next January); the result is absent only when the text does
// not fit the layout or the calendar cannot form the instant.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string_view>

namespace tavlo {

class Calendar;

struct DateFacts {
    Timestamp date;
    bool hasTime = false; // the text gave an hour and a minute; else `date` is the day's start

    // Every caller passes the user's calendar (zone `currentTimeZoneIdentifier()`).
    static std::optional<DateFacts> parse(std::string_view text, const Calendar& calendar);

    bool operator==(const DateFacts&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::DateFacts> {
    std::size_t operator()(const tavlo::DateFacts& facts) const noexcept
    {
        return std::hash<tavlo::Timestamp>{}(facts.date) * 2 + facts.hasTime;
    }
};
