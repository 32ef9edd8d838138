// What the Return key does with the selection in the panel: paste it or only copy it. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class ReturnKeyAction {
    paste,
    copy,
};

template <> struct RawValues<ReturnKeyAction> {
    static constexpr std::array<std::string_view, 2> texts{"paste", "copy"};
};

} // namespace tavlo
