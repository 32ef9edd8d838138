// A task that one coroutine starts early and collects later, so that independent steps of one
// operation overlap: the stand-in for a child task of structured concurrency.
//
//     auto saved = ChildTask<Snapshot>::start(pool, readSnapshot(board));
//     ... other awaits ...
//     Snapshot snapshot = co_await saved.result();   // its value, or its error thrown
//
// The child runs on the executor it was started on and resumes the collector on the collector's
// own executor. Its value is taken once. The owner ends its children before it returns, also on
// its error paths: cancel() asks the child to stop at its next cancellation point, and
// `co_await finish()` waits for its end without its value (at once when it has ended). A child
// nobody finishes keeps running to its end on its own; dropping the handle does not cancel it.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"

#include <cassert>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavlo {

template <typename T> class ChildTask {
    static_assert(!std::is_void_v<T>, "a child task gives a value");

    struct State {
        std::mutex mutex;
        TaskHandle handle;
        bool finished = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> collector;
        Executor* collectorExecutor = nullptr;
    };

    // Suspends the collector until the child has ended.
    struct EndAwaiter {
        State* state;
        bool await_ready() const
        {
            std::lock_guard lock(state->mutex);
            return state->finished;
        }
        bool await_suspend(std::coroutine_handle<> waiting) const
        {
            std::lock_guard lock(state->mutex);
            if (state->finished)
                return false;
            assert(!state->collector && "a child task has one collector");
            state->collector = waiting;
            state->collectorExecutor = Executor::current();
            return true;
        }
        void await_resume() const noexcept { }
    };

public:
    static ChildTask start(Executor& executor, Task<T> task)
    {
        auto state = std::make_shared<State>();
        TaskHandle handle = spawn(executor, run(std::move(task), state));
        std::lock_guard lock(state->mutex);
        state->handle = std::move(handle);
        return ChildTask(std::move(state));
    }

    void cancel() const
    {
        std::lock_guard lock(state_->mutex);
        state_->handle.cancel();
    }

    // The child's value, or its error thrown; the handle must outlive the wait.
    Task<T> result() const { return takeResult(state_); }

    // Waits for the child's end and drops its value or error.
    Task<void> finish() const { return awaitEnd(state_); }

private:
    explicit ChildTask(std::shared_ptr<State> state) : state_(std::move(state)) { }

    static Task<void> run(Task<T> task, std::shared_ptr<State> state)
    {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        std::coroutine_handle<> collector;
        Executor* collectorExecutor = nullptr;
        {
            std::lock_guard lock(state->mutex);
            state->value = std::move(value);
            state->error = error;
            state->finished = true;
            collector = std::exchange(state->collector, {});
            collectorExecutor = state->collectorExecutor;
        }
        if (collector)
            resumeOn(collectorExecutor, collector);
    }

    static Task<T> takeResult(std::shared_ptr<State> state)
    {
        co_await EndAwaiter{state.get()};
        if (state->error)
            std::rethrow_exception(state->error);
        assert(state->value && "a child task's value is taken once");
        co_return std::move(*std::exchange(state->value, std::nullopt));
    }

    static Task<void> awaitEnd(std::shared_ptr<State> state) { co_await EndAwaiter{state.get()}; }

    std::shared_ptr<State> state_;
};

} // namespace tavlo
