// The text size of the panel, from smallest to largest. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class PanelTextSize {
    small,
    medium,
    large,
    extraLarge,
    largest,
};

template <> struct RawValues<PanelTextSize> {
    static constexpr std::array<std::string_view, 5> texts{"small", "medium", "large", "extraLarge", "largest"};
};

} // namespace tavlo
