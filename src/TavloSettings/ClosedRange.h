// A closed range of values, both bounds included: the bounds of a setting.
#pragma once

#include <algorithm>
#include <cassert>

namespace tavlo {

template <typename Value> struct ClosedRange {
    Value lowerBound;
    Value upperBound;

    constexpr ClosedRange(Value lower, Value upper) : lowerBound(lower), upperBound(upper) { assert(!(upper < lower)); }

    constexpr bool contains(const Value& value) const { return !(value < lowerBound) && !(upperBound < value); }
    // The value, or the bound it lies beyond.
    constexpr Value clamp(const Value& value) const { return std::clamp(value, lowerBound, upperBound); }

    constexpr bool operator==(const ClosedRange&) const = default;
};

} // namespace tavlo
