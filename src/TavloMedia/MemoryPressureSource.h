// Notices that the system runs short of memory, for caches that can let go of what they hold.
#pragma once

#include "Platform/Concurrency/Observable.h"

#include <functional>

namespace tavlo {

class MemoryPressureSource {
public:
    virtual ~MemoryPressureSource() = default;

    // Calls `handler`, on a thread of the source's own, for every notice (warning or critical
    // alike) until the subscription is dropped.
    [[nodiscard]] virtual Subscription observe(std::function<void()> handler) = 0;
};

} // namespace tavlo
