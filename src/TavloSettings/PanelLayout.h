// The two layouts of the panel: the card shelf and the list palette. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class PanelLayout {
    shelf,
    palette,
};

template <> struct RawValues<PanelLayout> {
    static constexpr std::array<std::string_view, 2> texts{"shelf", "palette"};
};

} // namespace tavlo
