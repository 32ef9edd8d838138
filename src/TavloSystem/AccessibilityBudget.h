// The one deadline that every accessibility read of a request shares.
//
// Elements made while serving a request carry copies of the same budget; once the deadline has
// passed, no element of that request asks the other application anything more.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"

#include <cassert>

namespace tavlo {

struct AccessibilityBudget {
    const ContinuousClock* clock = nullptr;
    Duration deadline;

    // A budget of `timeout` from now on `clock`.
    static AccessibilityBudget startingNow(const ContinuousClock& clock, Duration timeout) { return {&clock, clock.now() + timeout}; }

    bool isSpent() const
    {
        assert(clock);
        return clock->now() >= deadline;
    }

    // The time left, never negative.
    Duration remaining() const
    {
        assert(clock);
        const Duration left = deadline - clock->now();
        return left < Duration() ? Duration() : left;
    }
};

} // namespace tavlo
