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
    const TimerID timer = nextTimer_++;
    timers_.emplace(std::make_pair(deadline, timer), std::move(fire));
    deadlines_.emplace(timer, deadline);
    return timer;
}

void VirtualClock::cancelTimer(TimerID timer)
{
    std::lock_guard lock(mutex_);
    const auto found = deadlines_.find(timer);
    if (found == deadlines_.end())
        return;
    timers_.erase({found->second, timer});
    deadlines_.erase(found);
}

void VirtualClock::advance(Duration by)
{
    advanceTo(now() + by, nullptr);
}

void VirtualClock::advance(Duration by, ManualExecutor& executor)
{
    executor.runUntilIdle();
    advanceTo(now() + by, &executor);
}

void VirtualClock::advanceTo(Duration target, ManualExecutor* executor)
{
    for (;;) {
        Fire fire;
        {
            std::lock_guard lock(mutex_);
            if (timers_.empty() || timers_.begin()->first.first > target) {
                now_ = std::max(now_, target);
                return;
            }
            auto node = timers_.extract(timers_.begin());
            deadlines_.erase(node.key().second);
            now_ = std::max(now_, node.key().first);
            fire = std::move(node.mapped());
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
