// When the panel shows the number badges of its first clips. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class NumberBadgeVisibility {
    whileHoldingModifier,
    always,
    never,
};

template <> struct RawValues<NumberBadgeVisibility> {
    static constexpr std::array<std::string_view, 3> texts{"whileHoldingModifier", "always", "never"};
};

} // namespace tavlo
