// The real continuous clock: CLOCK_BOOTTIME, which counts through system suspend.
//
// One background thread waits on a timerfd of that clock and fires due timers in deadline order.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace tavlo {

class SystemContinuousClock final : public ContinuousClock {
public:
    SystemContinuousClock();
    ~SystemContinuousClock() override;
    SystemContinuousClock(const SystemContinuousClock&) = delete;
    SystemContinuousClock& operator=(const SystemContinuousClock&) = delete;

    static SystemContinuousClock& shared();

    Duration now() const override;
    TimerID scheduleAt(Duration deadline, Fire fire) override;
    void cancelTimer(TimerID timer) override;

private:
    void run();
    void armLocked();

    int timerDescriptor_ = -1;
    int wakeDescriptor_ = -1;
    std::mutex mutex_;
    TimerID nextTimer_ = 1;
    std::map<std::pair<Duration, TimerID>, Fire> timers_;
    std::map<TimerID, Duration> deadlines_;
    std::thread thread_;
};

} // namespace tavlo
