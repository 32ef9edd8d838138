// A date clip's large preview: its text, and when its facet holds a readable date, a calendar leaf,
// the date written out in the view's locale, the day relative to now, and the date as ISO 8601 and
// as Unix time.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

class Locale;
struct DateFacts;

struct DateDetail {
    static constexpr double spacing = 12;
    static constexpr double leafSpacing = 16;
    static constexpr double textSpacing = 4;

    ClipDescriptor descriptor;

    // Weekday, day, month and year written out (with hour and minute when the text gave a time),
    // in the locale's order, in the current time zone.
    static std::string longDateText(const DateFacts& facts, const Locale& locale);
    // "2026-12-15T14:30:00+0530" (Z at a zero offset) in the current time zone, Gregorian; the day
    // alone ("2026-12-15") when the text gave no time.
    static std::string isoText(const DateFacts& facts);
    // Whole seconds since 1970-01-01T00:00:00Z, cut toward zero.
    static std::string unixText(const DateFacts& facts);

    ui::View body(ui::Context& context) const;

    bool operator==(const DateDetail&) const = default;
};

} // namespace tavlo
