// Where the heads-up display of the paste queue sits, or that it is hidden. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class QueueHUDPosition {
    top,
    bottom,
    hidden,
};

template <> struct RawValues<QueueHUDPosition> {
    static constexpr std::array<std::string_view, 3> texts{"top", "bottom", "hidden"};
};

} // namespace tavlo
