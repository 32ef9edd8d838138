// How long a clip holding a one-time code lives. Stored by the case name.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class OneTimeCodeLifetime {
    oneMinute,
    threeMinutes,
    fiveMinutes,
    tenMinutes,
};

template <> struct RawValues<OneTimeCodeLifetime> {
    static constexpr std::array<std::string_view, 4> texts{"oneMinute", "threeMinutes", "fiveMinutes", "tenMinutes"};
};

// The lifetime given to one-time-code clips.
constexpr Duration duration(OneTimeCodeLifetime lifetime)
{
    switch (lifetime) {
    case OneTimeCodeLifetime::oneMinute:
        return Duration::minutes(1);
    case OneTimeCodeLifetime::threeMinutes:
        return Duration::minutes(3);
    case OneTimeCodeLifetime::fiveMinutes:
        return Duration::minutes(5);
    case OneTimeCodeLifetime::tenMinutes:
        return Duration::minutes(10);
    }
    return Duration::minutes(5);
}

} // namespace tavlo
