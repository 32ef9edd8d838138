// A continuous clock that moves only when a test advances it.
//
// advance(d) fires every timer due within d in deadline order, setting now() to each deadline as
// it fires. The overload taking a ManualExecutor runs that executor to idle after each firing, so
// a task that sleeps again inside the span wakes at its own deadline within the same advance.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/TimerQueue.h"

#include <cstddef>
#include <mutex>

namespace tavlo {

class ManualExecutor;

class VirtualClock final : public ContinuousClock {
public:
    Duration now() const override;
    TimerID scheduleAt(Duration deadline, Fire fire) override;
    void cancelTimer(TimerID timer) override;

    void advance(Duration by);
    void advance(Duration by, ManualExecutor& executor);
    std::size_t pendingTimerCount() const;

private:
    void advanceTo(Duration target, ManualExecutor* executor);

    mutable std::mutex mutex_;
    Duration now_;
    TimerQueue timers_;
};

} // namespace tavlo
