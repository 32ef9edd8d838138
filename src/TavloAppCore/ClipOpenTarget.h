// What to do with a phone or address clip: call the number, message it, or show the address on a
// map. The raw values are the case names.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavlo {

enum class ClipOpenTarget { call, message, maps };

template <> struct RawValues<ClipOpenTarget> {
    static constexpr std::array<std::string_view, 3> texts{"call", "message", "maps"};
};

} // namespace tavlo
