// How tightly the palette layout lists its rows. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class PaletteRowDensity {
    standard,
    compact,
};

template <> struct RawValues<PaletteRowDensity> {
    static constexpr std::array<std::string_view, 2> texts{"standard", "compact"};
};

} // namespace tavlo
