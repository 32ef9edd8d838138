// How a capture is acknowledged: a tick on the menu-bar item, a heads-up display, or not at all.
// Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class CaptureFeedback {
    menuBarTick,
    hud,
    none,
};

template <> struct RawValues<CaptureFeedback> {
    static constexpr std::array<std::string_view, 3> texts{"menuBarTick", "hud", "none"};
};

} // namespace tavlo
