/*
 * Repeated asking of a condition, with the limit measured on a steady clock.
 */
#include "TestSupport/PollUntil.h"

#include <thread>

namespace tavlo::testing {

bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit, std::chrono::milliseconds interval)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition comes before the deadline, so even a zero limit asks at least once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

} // namespace tavlo::testing
