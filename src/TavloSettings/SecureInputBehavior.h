// What a paste does while secure keyboard entry is on. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class SecureInputBehavior {
    copyInstead,
    askEachTime,
};

template <> struct RawValues<SecureInputBehavior> {
    static constexpr std::array<std::string_view, 2> texts{"copyInstead", "askEachTime"};
};

} // namespace tavlo
