// One paste, copy or restore at a time across suspension points: the service's executor is free
// while a paste waits for activation or the keystroke, and the turn keeps every other operation
// out meanwhile.
//
// Turns are granted strictly in order of arrival and handed over directly: releasing wakes the
// oldest waiter, which holds the turn from then on, so a caller arriving in between queues behind
// it. Waiting is not cut short by cancellation. Used only on the executor given at construction,
// so it needs no lock; a woken waiter resumes there too.
#pragma once

#include "Platform/Concurrency/Executor.h"

#include <coroutine>
#include <deque>

namespace tavlo {

class PasteTurn {
public:
    explicit PasteTurn(Executor& executor) : executor_(executor) { }
    PasteTurn(const PasteTurn&) = delete;
    PasteTurn& operator=(const PasteTurn&) = delete;

    struct Awaiter {
        PasteTurn& turn;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiting) const { turn.waiters_.push_back(waiting); }
        void await_resume() const noexcept { }
    };
    // `co_await turn.acquire()`: returns holding the turn.
    Awaiter acquire() { return Awaiter{*this}; }
    // Ends the caller's turn, handing it to the oldest waiter.
    void release();

private:
    Executor& executor_;
    bool isBusy_ = false;
    std::deque<std::coroutine_handle<>> waiters_;
};

} // namespace tavlo
