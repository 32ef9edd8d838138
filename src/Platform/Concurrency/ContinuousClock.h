// A monotonic clock that keeps counting while the machine sleeps, and sleeping on it.
//
// Poll cadences, debounces and delayed restores measure real elapsed time, suspend included.
// `co_await clock.sleep(d)` suspends the task and resumes it on its executor; it returns true
// when the time passed and false, early and without error, when the task was cancelled.
// SystemContinuousClock is the real one; VirtualClock stands in for it in tests.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Suspension.h"
#include "Platform/Concurrency/Task.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace tavlo {

class ContinuousClock {
public:
    using TimerID = std::uint64_t;
    using Fire = std::function<void()>;

    virtual ~ContinuousClock() = default;

    // Time since an arbitrary fixed origin.
    virtual Duration now() const = 0;
    // Calls `fire` once, on a thread of the clock's choosing, at or after `deadline`.
    virtual TimerID scheduleAt(Duration deadline, Fire fire) = 0;
    // Drops a timer that has not fired yet; a timer that fired or is firing is left alone.
    virtual void cancelTimer(TimerID timer) = 0;

    class SleepAwaiter;
    SleepAwaiter sleep(Duration duration);
    SleepAwaiter sleepUntil(Duration deadline);
};

class ContinuousClock::SleepAwaiter {
public:
    SleepAwaiter(ContinuousClock& clock, Duration deadline) : clock_(clock), deadline_(deadline) { }

    bool await_ready() const noexcept { return false; }
    template <typename Promise> bool await_suspend(std::coroutine_handle<Promise> awaiting)
    {
        return suspend(awaiting, detail::stopTokenOf(awaiting));
    }
    // True when the whole time passed; false when cancellation cut it short.
    bool await_resume();

private:
    struct Wait;
    bool suspend(std::coroutine_handle<> awaiting, std::stop_token token);

    ContinuousClock& clock_;
    Duration deadline_;
    std::shared_ptr<Wait> wait_;
};

} // namespace tavlo
