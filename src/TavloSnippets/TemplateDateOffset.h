// Offsets of date placeholders ({date:+1d}, {datetime:-2h+30min}): their grammar, and moving a
// render's time by one on the wall calendar.
//
// An offset is one or more terms without separators, each a sign, ASCII digits (at most 100000)
// and a unit: "y" years, "m" months, "w" weeks, "d" days, "h" hours, "min" minutes, "s" seconds,
// exactly in that case. Repeated units add up; weeks are held as seven days each.
#pragma once

#include "TavloDomain/DateComponents.h"
#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string_view>

namespace tavlo {

// The components of the offset text, or none when it is not a valid offset.
std::optional<DateComponents> parseDateOffset(std::string_view text);

// `now` moved by the offset in the calendar of the locale (an ICU or BCP 47 identifier) and the
// time zone (an IANA identifier): years, then months, then days on the wall calendar (a day of
// the month that the new month lacks becomes its last day), then hours, minutes and seconds of
// elapsed time. None when the calendar gives no date: a component beyond 32 bits, or a result
// outside the calendar's span.
std::optional<Timestamp> addingDateOffset(const DateComponents& offset, Timestamp now, std::string_view locale, std::string_view timeZone);

} // namespace tavlo
