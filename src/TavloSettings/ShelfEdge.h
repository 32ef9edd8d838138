// The screen edge the shelf layout rises from; `auto_` lets placement choose. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class ShelfEdge {
    auto_,
    bottom,
    top,
};

template <> struct RawValues<ShelfEdge> {
    static constexpr std::array<std::string_view, 3> texts{"auto", "bottom", "top"};
};

} // namespace tavlo
