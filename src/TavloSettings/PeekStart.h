// Which clip the peek strip starts from. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class PeekStart {
    secondClip,
    firstClip,
};

template <> struct RawValues<PeekStart> {
    static constexpr std::array<std::string_view, 2> texts{"secondClip", "firstClip"};
};

} // namespace tavlo
