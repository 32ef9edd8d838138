// One running application: its process and identity. Equality and hashing cover the pid, the
// bundle identifier and the display name.
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/HashCombiner.h"

#include <cstdint>
#include <functional>

namespace tavlo {

struct RunningAppHandle {
    std::int32_t pid = 0;
    AppIdentity identity;

    bool operator==(const RunningAppHandle&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::RunningAppHandle> {
    std::size_t operator()(const tavlo::RunningAppHandle& handle) const noexcept
    {
        return tavlo::HashCombiner().add(handle.pid).add(handle.identity.bundleID).add(handle.identity.displayName).value();
    }
};
