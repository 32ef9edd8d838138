// The one-shot timer of the capture poll: the engine computes the wait before each next poll
// and arms the timer once, or parks it while capture is stopped or suspended.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"

#include <functional>

namespace tavlo {

class PollScheduling {
public:
    // The routine every fire runs; it must be safe to call from any thread.
    using Handler = std::function<Task<void>()>;

    virtual ~PollScheduling() = default;

    // Replaces the stored handler; the next fire uses whatever is stored then.
    virtual void setHandler(Handler handler) = 0;
    // Arms the timer to fire once, `after` from now, late by at most `leeway`; replaces any
    // schedule that has not fired yet.
    virtual void schedule(Duration after, Duration leeway) = 0;
    // Parks the timer: nothing fires until the next schedule.
    virtual void suspend() = 0;
};

} // namespace tavlo
