/*
 * Turns a clock's one-shot timers into awaitable sleeps that cancellation can cut short.
 * Suspending creates a shared Wait, arms a timer and, if the token can be stopped, a stop
 * callback. Whichever claims the Wait first records the outcome and wakes the task, and
 * await_resume reports it.
 */
#include "Platform/Concurrency/ContinuousClock.h"

namespace tavlo {

struct ContinuousClock::SleepAwaiter::Wait {
    ContinuousClock* clock = nullptr;
    TimerID timer = 0;
    Suspension suspension;
    std::atomic<bool> claimed = false;
    bool sleptFully = false;
    std::optional<std::stop_callback<std::function<void()>>> onStop;

    // The timer and the cancellation race; the first to claim the wait resumes the task.
    bool claim(bool fully)
    {
        if (claimed.exchange(true, std::memory_order_acq_rel))
            return false;
        sleptFully = fully;
        return true;
    }
};

ContinuousClock::SleepAwaiter ContinuousClock::sleep(Duration duration)
{
    return SleepAwaiter(*this, now() + duration);
}

ContinuousClock::SleepAwaiter ContinuousClock::sleepUntil(Duration deadline)
{
    return SleepAwaiter(*this, deadline);
}

bool ContinuousClock::SleepAwaiter::suspend(std::coroutine_handle<> awaiting, std::stop_token token)
{
    if (token.stop_requested())
        return false;
    wait_ = std::make_shared<Wait>();
    wait_->clock = &clock_;
    wait_->suspension.prepare(awaiting);
    wait_->timer = clock_.scheduleAt(deadline_, [wait = wait_] {
        if (wait->claim(true))
            wait->suspension.wake();
    });
    // This comes after the timer is stored, because a stop requested meanwhile runs the callback
    // inside emplace, and it reads the timer's ID.
    if (token.stop_possible()) {
        // A shared pointer here would make the Wait own itself through its callback.
        Wait* wait = wait_.get();
        wait_->onStop.emplace(std::move(token), [wait] {
            if (!wait->claim(false))
                return;
            wait->clock->cancelTimer(wait->timer);
            wait->suspension.wake();
        });
    }
    return wait_->suspension.finishSuspending();
}

bool ContinuousClock::SleepAwaiter::await_resume()
{
    // The token was already stopped, so no timer was ever armed.
    if (!wait_)
        return false;
    wait_->onStop.reset();
    return wait_->sleptFully;
}

} // namespace tavlo
