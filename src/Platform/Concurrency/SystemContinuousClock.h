// The real continuous clock: CLOCK_BOOTTIME, which counts through system suspend.
//
// One background thread waits on a timerfd of that clock and fires due timers in deadline order.
// Once stopped, it fires nothing more: the timers still pending and every one asked for after
// are dropped.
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

    // The process-wide clock. Its sleepers resume on the shared pool (ThreadPool::shared), and that
    // pool's last jobs at exit may still sleep here: so the pool is made first, the clock stops as
    // the process exits, before the pool runs its last jobs and goes, and the clock itself is
    // never destroyed, so that a sleep asked for after that is dropped, never fired onto a pool
    // that is gone.
    static SystemContinuousClock& shared();

    // Ends the timer thread; nothing fires after this returns. Called from a timer, it lets the
    // thread end by itself.
    void stop();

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
    bool stopped_ = false;
    std::thread thread_;
};

} // namespace tavlo
