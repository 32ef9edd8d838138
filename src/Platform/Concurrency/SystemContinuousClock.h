// The real continuous clock: CLOCK_BOOTTIME, which counts through system suspend.
//
// One background thread waits on a timerfd of that clock and fires due timers in deadline order.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/TimerQueue.h"
#include "Platform/Files/FileDescriptor.h"

#include <mutex>
#include <thread>

namespace tavlo {

class SystemContinuousClock final : public ContinuousClock {
public:
    SystemContinuousClock();
    ~SystemContinuousClock() override;
    SystemContinuousClock(const SystemContinuousClock&) = delete;
    SystemContinuousClock& operator=(const SystemContinuousClock&) = delete;

    static SystemContinuousClock& shared();

    Duration now() const override;
    // The same reading without a clock object, for code that only measures deadlines (a short-lived
    // command-line tool need not start the timer thread).
    static Duration currentInstant();
    TimerID scheduleAt(Duration deadline, Fire fire) override;
    void cancelTimer(TimerID timer) override;

private:
    void run();
    void armLocked();

    FileDescriptor timerDescriptor_;
    FileDescriptor wakeDescriptor_;
    std::mutex mutex_;
    TimerQueue timers_;
    std::thread thread_;
};

} // namespace tavlo
