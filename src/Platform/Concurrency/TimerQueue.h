// The pending timers of a clock, in the order they fall due.
//
// Timers are kept by deadline and, for equal deadlines, by the order they were added; a timer can
// be cancelled by its identifier until it is taken out to fire. Not synchronised: each clock
// guards its queue with its own lock and calls a timer's function only after letting go of it.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tavlo {

class TimerQueue {
public:
    using TimerID = ContinuousClock::TimerID;
    using Fire = ContinuousClock::Fire;

    struct DueTimer {
        Duration deadline;
        Fire fire;
    };

    // Adds a timer and returns its identifier, which is never 0 and never given twice.
    TimerID add(Duration deadline, Fire fire);
    // Drops the timer; false when it fired or was cancelled before.
    bool cancel(TimerID timer);
    // Takes out the earliest timer whose deadline is at or before `now`; none when none is due.
    std::optional<DueTimer> takeDue(Duration now);
    // Takes out every timer, due or not.
    std::vector<Fire> takeAll();

    std::optional<Duration> earliestDeadline() const;
    std::size_t size() const { return timers_.size(); }

private:
    TimerID nextTimer_ = 1;
    std::map<std::pair<Duration, TimerID>, Fire> timers_;
    std::map<TimerID, Duration> deadlines_;
};

} // namespace tavlo
