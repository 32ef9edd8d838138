// Whether and where the pinned clips are shown with the recent clips. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class PinnedHistorySection {
    off,
    top,
    bottom,
};

template <> struct RawValues<PinnedHistorySection> {
    static constexpr std::array<std::string_view, 3> texts{"off", "top", "bottom"};
};

} // namespace tavlo
