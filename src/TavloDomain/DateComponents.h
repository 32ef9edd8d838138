// A calendar offset: the components of a date moved by years, months, days, hours, minutes and
// seconds. Only the components given are set; an absent one counts as zero when applied, yet an
// offset with no component set is still a different value from no offset at all.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace tavlo {

struct DateComponents {
    std::optional<std::int64_t> year;
    std::optional<std::int64_t> month;
    std::optional<std::int64_t> day; // weeks are held as days
    std::optional<std::int64_t> hour;
    std::optional<std::int64_t> minute;
    std::optional<std::int64_t> second;

    bool operator==(const DateComponents&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::DateComponents> {
    std::size_t operator()(const tavlo::DateComponents& components) const noexcept;
};
