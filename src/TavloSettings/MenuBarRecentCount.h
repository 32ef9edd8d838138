// How many recent clips the menu-bar menu lists. Stored as the number itself (5, 10 or 20), not
// as a case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>

namespace tavlo {

enum class MenuBarRecentCount {
    five = 5,
    ten = 10,
    twenty = 20,
};

template <> struct RawValues<MenuBarRecentCount> {
    static constexpr std::array<MenuBarRecentCount, 3> cases{MenuBarRecentCount::five, MenuBarRecentCount::ten, MenuBarRecentCount::twenty};
};

} // namespace tavlo
