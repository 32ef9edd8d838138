// Adding, cancelling and taking out timers in deadline order.
#include "Platform/Concurrency/TimerQueue.h"

namespace tavlo {

// Enters the timer in both maps, which must always change together: one is sorted by deadline, the
// other finds the deadline from the identifier.
TimerQueue::TimerID TimerQueue::add(Duration deadline, Fire fire)
{
    const TimerID timer = nextTimer_++;
    timers_.emplace(std::make_pair(deadline, timer), std::move(fire));
    deadlines_.emplace(timer, deadline);
    return timer;
}

bool TimerQueue::cancel(TimerID timer)
{
    const auto found = deadlines_.find(timer);
    if (found == deadlines_.end())
        return false;
    // The stored deadline completes the key, so the entry is found without a scan.
    timers_.erase({found->second, timer});
    deadlines_.erase(found);
    return true;
}

std::optional<TimerQueue::DueTimer> TimerQueue::takeDue(Duration now)
{
    if (timers_.empty() || timers_.begin()->first.first > now)
        return std::nullopt;
    // Keys sort by deadline first, so the first entry is the earliest; extracting its node lets
    // the function be moved out.
    auto node = timers_.extract(timers_.begin());
    deadlines_.erase(node.key().second);
    return DueTimer{node.key().first, std::move(node.mapped())};
}

std::vector<TimerQueue::Fire> TimerQueue::takeAll()
{
    std::vector<Fire> fires;
    fires.reserve(timers_.size());
    for (auto& [key, fire] : timers_)
        fires.push_back(std::move(fire));
    // The functions have been moved from, so their entries must go before the queue is used again.
    timers_.clear();
    deadlines_.clear();
    return fires;
}

std::optional<Duration> TimerQueue::earliestDeadline() const
{
    if (timers_.empty())
        return std::nullopt;
    return timers_.begin()->first.first;
}

} // namespace tavlo
