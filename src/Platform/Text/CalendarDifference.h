// How far one instant lies from another in the largest calendar unit whose whole count is not
// zero, counted the way a person does on a wall calendar in a zone (31 January to 1 March is a
// month): what a relative date says ("3 days ago", "in 2 months").
#pragma once

#include "Platform/Text/Calendar.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavlo {

struct CalendarDifference {
    Calendar::Unit unit;
    std::int32_t amount; // negative when `to` is before `from`

    bool operator==(const CalendarDifference&) const = default;
};

// Units from years down to `smallest`; 0 of `smallest` when no unit counts a whole one. None for a
// time zone ICU does not know, or an instant beyond the span a calendar can compute.
std::optional<CalendarDifference> largestCalendarDifference(std::string_view timeZoneIdentifier, std::string_view localeIdentifier,
                                                            std::int64_t from, std::int64_t to, Calendar::Unit smallest);

} // namespace tavlo
