// Small texts made from clip facts for titles, meta lines, spoken labels, cards and details: the
// region of an international phone number, relative dates, a one-digit ratio and the names of a
// short text's characters. Byte counts come from Platform/Text/ByteCountText.h.
//
// Dates are read in the user's calendar: the computer's time zone with the given locale.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class Calendar;

// The user's calendar (the computer's time zone) in the locale; each thread keeps the last one it
// made, since making an ICU calendar costs far more than asking it. Valid until the thread asks
// for another zone or locale.
const Calendar& userCalendar(const Locale& locale);

// The ISO 3166 region of the calling code an international number ("+90 …", "0090 …") starts with;
// none for a national number or a code the program does not list.
std::optional<std::string> phoneRegionCode(std::string_view number);

// `date` as seen from `now` in the largest calendar unit that is not zero, down to seconds:
// named with abbreviated units ("yesterday", "3 hr. ago"), or numeric with wide units
// ("1 day ago", "3 hours ago").
std::string relativeNamedDateText(Timestamp date, Timestamp now, const Locale& locale);
std::string relativeNumericDateText(Timestamp date, Timestamp now, const Locale& locale);
// How long ago `created` was, numeric with wide units ("3 hours ago"): an age is never ahead, so a
// time just now, or one the clock has not reached yet, reads "0 seconds ago".
std::string relativeAgeText(Timestamp created, Timestamp now, const Locale& locale);
// Numeric with abbreviated units ("1 day ago", "3 hr. ago"), as cards and rows of the panel say it.
std::string relativeShortNumericDateText(Timestamp date, Timestamp now, const Locale& locale);

// The day of `date` as seen from the day of `now`, whatever the hours: "today", "yesterday",
// "3 days ago", "2 months ago".
std::string relativeDateText(Timestamp date, Timestamp now, const Locale& locale);

// The number with exactly one fraction digit ("4.5"); callers append ":1" for a contrast ratio.
std::string formattedRatio(double value, const Locale& locale);

// The characters' Unicode names in lower case, joined by ", " and with a capital initial
// ("Grinning face"), leaving out selectors, joiners, modifiers and tags; the text itself when no
// name is left.
std::string unicodeNames(std::string_view text);

} // namespace tavlo
