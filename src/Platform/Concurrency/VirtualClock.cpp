/*
 * Keeps a time that changes only through the advance calls, which move it from one due timer to
 * the next up to a target. One mutex guards both the time and the timer queue. Timer functions and
 * executor jobs run with it released, so they may schedule or cancel timers on this clock.
 */
#include "Platform/Concurrency/VirtualClock.h"

#include "Platform/Concurrency/ManualExecutor.h"

#include <algorithm>

namespace tavlo {

Duration VirtualClock::now() const
{
    std::lock_guard lock(mutex_);
    return now_;
}

ContinuousClock::TimerID VirtualClock::scheduleAt(Duration deadline, Fire fire)
{
    std::lock_guard lock(mutex_);
    return timers_.add(deadline, std::move(fire));
}

void VirtualClock::cancelTimer(TimerID timer)
{
    std::lock_guard lock(mutex_);
    timers_.cancel(timer);
}

void VirtualClock::advance(Duration by)
{
    advanceTo(now() + by, nullptr);
}

void VirtualClock::advance(Duration by, ManualExecutor& executor)
{
    // Lets tasks already queued set their timers before time moves.
    executor.runUntilIdle();
    advanceTo(now() + by, &executor);
}

void VirtualClock::advanceTo(Duration target, ManualExecutor* executor)
{
    for (;;) {
        Fire fire;
        {
            std::lock_guard lock(mutex_);
            std::optional<TimerQueue::DueTimer> due = timers_.takeDue(target);
            if (!due) {
                now_ = std::max(now_, target);
                return;
            }
            // A deadline already past never turns time back: at 10, a timer due at 5 fires with
            // the time still 10.
            now_ = std::max(now_, due->deadline);
            fire = std::move(due->fire);
        }
        fire();
        if (executor)
            executor->runUntilIdle();
    }
}

std::size_t VirtualClock::pendingTimerCount() const
{
    std::lock_guard lock(mutex_);
    return timers_.size();
}

} // namespace tavlo
