// The sleep that drives the privacy controller's timer, behind an interface so that another sleep
// can stand in for the real one.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"

namespace tavlo {

class PrivacySleeper {
public:
    virtual ~PrivacySleeper() = default;

    // Returns after about that long; throws CancellationError, at once, when the calling task is
    // cancelled before or during the sleep.
    virtual Task<void> sleep(Duration duration) = 0;
};

} // namespace tavlo
