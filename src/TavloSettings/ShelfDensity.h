// How densely the shelf layout shows its cards, from tightest to roomiest. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class ShelfDensity {
    compact,
    comfortable,
    gallery,
};

template <> struct RawValues<ShelfDensity> {
    static constexpr std::array<std::string_view, 3> texts{"compact", "comfortable", "gallery"};
};

} // namespace tavlo
