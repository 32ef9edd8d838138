// The hand-off between a coroutine that suspends and the one party that wakes it.
//
// The waker may run on another thread before await_suspend has finished arming (a value arrives,
// a timer fires, a cancellation lands). Both sides count down from two; whichever comes second
// resumes the coroutine, so it is never resumed while it is still suspending. When the wake-up
// wins, await_suspend returns false and the coroutine simply keeps running.
#pragma once

#include "Platform/Concurrency/Executor.h"

#include <atomic>
#include <coroutine>

namespace tavlo {

class Suspension {
public:
    // First step of await_suspend: remembers what to resume and where.
    void prepare(std::coroutine_handle<> handle)
    {
        handle_ = handle;
        executor_ = Executor::current();
        pending_.store(2, std::memory_order_relaxed);
    }

    // Last step of await_suspend; its result is await_suspend's: true to stay suspended.
    [[nodiscard]] bool finishSuspending() { return pending_.fetch_sub(1, std::memory_order_acq_rel) != 1; }

    // Called exactly once by the party that completes the wait.
    void wake()
    {
        if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            resumeOn(executor_, handle_);
    }

private:
    std::coroutine_handle<> handle_;
    Executor* executor_ = nullptr;
    std::atomic<int> pending_{2};
};

} // namespace tavlo
