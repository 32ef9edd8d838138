// The user's text size: five steps that scale every text style's size and line height, and the
// lengths that grow with the text (row heights, card sizes). Stored as its raw text ("large").
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavlo {

enum class TavloTextScale {
    small,
    medium,
    large,
    extraLarge,
    largest,
};

template <> struct RawValues<TavloTextScale> {
    static constexpr std::array<std::string_view, 5> texts{"small", "medium", "large", "extraLarge", "largest"};
};

constexpr double factor(TavloTextScale scale)
{
    constexpr std::array<double, 5> factors{0.92, 1.0, 1.15, 1.31, 1.46};
    return factors[static_cast<std::size_t>(scale)];
}

// The length times the factor, on whole points (halves away from zero).
double scaledMetric(TavloTextScale scale, double length);
// The length times the factor, on half points (halves away from zero): the sizes of type.
double scaledType(TavloTextScale scale, double length);

} // namespace tavlo
