// Where the palette layout of the panel opens on the screen. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class PalettePosition {
    upperThird,
    center,
    top,
    rememberLast,
};

template <> struct RawValues<PalettePosition> {
    static constexpr std::array<std::string_view, 4> texts{"upperThird", "center", "top", "rememberLast"};
};

} // namespace tavlo
