// What a click on a clip in the panel does: select it or paste it. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class ClickBehavior {
    select,
    paste,
};

template <> struct RawValues<ClickBehavior> {
    static constexpr std::array<std::string_view, 2> texts{"select", "paste"};
};

} // namespace tavlo
