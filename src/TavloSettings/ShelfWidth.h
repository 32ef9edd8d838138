// How wide the shelf layout is. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class ShelfWidth {
    fitScreen,
    fullWidth,
};

template <> struct RawValues<ShelfWidth> {
    static constexpr std::array<std::string_view, 2> texts{"fitScreen", "fullWidth"};
};

} // namespace tavlo
