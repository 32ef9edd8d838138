// What holding the panel hotkey does while a screen reader runs. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class ScreenReaderHoldBehavior {
    opensPanel,
    showsPeek,
};

template <> struct RawValues<ScreenReaderHoldBehavior> {
    static constexpr std::array<std::string_view, 2> texts{"opensPanel", "showsPeek"};
};

} // namespace tavlo
