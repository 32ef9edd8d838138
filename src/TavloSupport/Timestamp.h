// The millisecond time in which every time of the program is stored.
//
// Milliseconds since 1970-01-01T00:00:00 UTC, negative before. Its JSON form is the bare integer.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct Timestamp {
    std::int64_t milliseconds = 0;

    constexpr Timestamp() = default;
    constexpr explicit Timestamp(std::int64_t milliseconds) : milliseconds(milliseconds) { }

    // The time of a date given as seconds since 1970, floored to the millisecond (so
    // 1969-12-31T23:59:59.9995 is -1, not 0). The millisecond value must be finite and lie
    // strictly between -2^63 and 2^63.
    static Timestamp fromDate(double secondsSince1970);
    // The same for a date from outside: none when its millisecond value is not finite or does not
    // fit, so a NaN or 1e300 seconds in another application's data never reaches the assertion.
    static std::optional<Timestamp> fromDateIfRepresentable(double secondsSince1970);

    // Seconds since 1970, as a date.
    double date() const { return static_cast<double>(milliseconds) / 1000.0; }

    // Later for a positive duration, earlier for a negative one. Sub-millisecond parts of the
    // duration are truncated toward zero; overflowing 64 bits is a programming error.
    Timestamp advanced(Duration by) const;

    // The same sum, clamped to the representable range instead of overflowing. Every sum whose
    // duration comes from outside (a setting without an upper bound, an import, a keep time) uses
    // this form, so a huge span means "as late (or early) as can be" rather than a wrapped time.
    Timestamp advancedSaturating(Duration by) const;

    constexpr auto operator<=>(const Timestamp&) const = default;
    constexpr bool operator==(const Timestamp&) const = default;
};

// A bare JSON integer; an object, a fractional number or one outside 64 bits does not decode.
void to_json(nlohmann::json& json, const Timestamp& timestamp);
void from_json(const nlohmann::json& json, Timestamp& timestamp);

} // namespace tavlo

template <> struct std::hash<tavlo::Timestamp> {
    std::size_t operator()(const tavlo::Timestamp& timestamp) const noexcept { return std::hash<std::int64_t>{}(timestamp.milliseconds); }
};
