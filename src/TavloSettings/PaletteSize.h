// The size of the palette layout, from smallest to largest. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class PaletteSize {
    compact,
    regular,
    large,
};

template <> struct RawValues<PaletteSize> {
    static constexpr std::array<std::string_view, 3> texts{"compact", "regular", "large"};
};

} // namespace tavlo
