// A task started on an executor that any number of callers can wait for.
//
// The search session starts its page fetches this way: the request that starts a fetch and any
// request that joins it wait for the same task, and only a newer search cancels it, never a
// waiting caller. The privacy controller chains its retention passes with it, each pass waiting
// for the end of the one before. Copies share the one task; dropping every copy neither cancels
// nor stops it.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Task.h"

#include <coroutine>
#include <memory>
#include <utility>

namespace tavlo {

class JoinableTask {
    struct State;

public:
    // Starts `task` on `executor`. An error the task throws ends it like a normal finish.
    static JoinableTask start(Executor& executor, Task<void> task);

    // Asks the task to stop at its next cancellation point; waiters are released when it ends.
    void cancel() const;

    class JoinAwaiter;
    // `co_await task.join()`: resumes, on the waiter's executor, once the task has ended. The
    // JoinableTask must outlive the wait (keep a copy in the waiting coroutine).
    JoinAwaiter join() const;

    // Copies of one started task are equal; two starts never are.
    bool operator==(const JoinableTask&) const = default;

private:
    explicit JoinableTask(std::shared_ptr<State> state) : state_(std::move(state)) { }
    static Task<void> runThenRelease(Task<void> task, std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

class JoinableTask::JoinAwaiter {
public:
    explicit JoinAwaiter(State* state) : state_(state) { }

    bool await_ready() const;
    bool await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const noexcept { }

private:
    State* state_;
};

} // namespace tavlo
