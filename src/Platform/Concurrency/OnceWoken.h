// A suspended coroutine that several parties race to resume (a result, a timer, a cancellation):
// the first to call wakeOnce() resumes it, the others do nothing.
#pragma once

#include "Platform/Concurrency/Suspension.h"

#include <atomic>

namespace tavlo {

struct OnceWoken {
    Suspension suspension;
    std::atomic<bool> woken = false;

    void wakeOnce()
    {
        if (!woken.exchange(true))
            suspension.wake();
    }
};

} // namespace tavlo
