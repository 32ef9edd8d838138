// The appearance the user picks for the whole application: the system's, light or dark. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class AppearancePreference {
    system,
    light,
    dark,
};

template <> struct RawValues<AppearancePreference> {
    static constexpr std::array<std::string_view, 3> texts{"system", "light", "dark"};
};

} // namespace tavlo
