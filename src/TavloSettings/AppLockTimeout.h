// How long the application may sit unused before its lock engages again. Stored by the case name.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <optional>
#include <string_view>

namespace tavlo {

enum class AppLockTimeout {
    oneMinute,
    fiveMinutes,
    fifteenMinutes,
    sixtyMinutes,
    launchOnly,
};

template <> struct RawValues<AppLockTimeout> {
    static constexpr std::array<std::string_view, 5> texts{"oneMinute", "fiveMinutes", "fifteenMinutes", "sixtyMinutes", "launchOnly"};
};

// The inactivity after which the lock engages; none for `launchOnly`, which locks only at launch.
constexpr std::optional<Duration> interval(AppLockTimeout timeout)
{
    switch (timeout) {
    case AppLockTimeout::oneMinute:
        return Duration::seconds(60);
    case AppLockTimeout::fiveMinutes:
        return Duration::seconds(300);
    case AppLockTimeout::fifteenMinutes:
        return Duration::seconds(900);
    case AppLockTimeout::sixtyMinutes:
        return Duration::seconds(3600);
    case AppLockTimeout::launchOnly:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tavlo
