// Starting tasks that nobody awaits, and waiting for a task from plain code.
//
// spawn() starts a task on an executor and returns the handle that cancels it: services keep the
// handles of their long-lived loops and cancel them when they stop. The handle cancels on
// destruction unless detached. syncWait() blocks the calling thread until a task finishes; it is
// for entry points and tests, never for code already running on an executor.
#pragma once

#include "Platform/Concurrency/Task.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace tavlo {

namespace detail {

struct SpawnState {
    std::stop_source stopSource;
    std::atomic<bool> finished = false;
};

// A coroutine that starts suspended and frees itself when it finishes.
struct DetachedCoroutine {
    struct promise_type {
        std::stop_token stopToken;
        DetachedCoroutine get_return_object() noexcept
        {
            return DetachedCoroutine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept { }
        void unhandled_exception() const noexcept { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

} // namespace detail

class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<detail::SpawnState> state) : state_(std::move(state)) { }
    TaskHandle(TaskHandle&&) noexcept = default;
    TaskHandle& operator=(TaskHandle&& other) noexcept
    {
        if (this != &other) {
            cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~TaskHandle() { cancel(); }

    // Asks the task to stop; it ends at its next cancellation point.
    void cancel()
    {
        if (state_)
            state_->stopSource.request_stop();
    }
    bool isCancelled() const { return state_ && state_->stopSource.stop_requested(); }
    bool isFinished() const { return state_ && state_->finished.load(std::memory_order_acquire); }
    // Lets the task run on after the handle is gone.
    void detach() { state_.reset(); }

private:
    std::shared_ptr<detail::SpawnState> state_;
};

// Starts the task on the executor. Nobody awaits it, so tasks that can fail report through their
// own channels; an error that still ends one is logged under "app" (its type, and its description
// as a private value) and handed to the failure hook. A task ended by cancellation goes unreported.
TaskHandle spawn(Executor& executor, Task<void> task);

// spawn() without a handle: the task runs to its end.
void spawnDetached(Executor& executor, Task<void> task);

// spawnDetached() on the calling thread, now, outside any executor: the task runs until it first
// suspends before this returns, so work it queues on a serial executor (a write on the library's
// writer) takes its place in that queue before the caller goes on, and it goes on wherever the
// work it awaits finishes. For short steps that hand their work elsewhere at once.
void startDetached(Task<void> task);

// Hears, on the thread that ran the task, every error that ended a spawned task after it was
// logged. Test programs install one that fails the running test; the application installs none.
// Must not throw.
using SpawnedTaskFailureHook = void (*)(std::exception_ptr error);

// Installs the hook (none removes it) and returns the one it replaces; safe from any thread.
SpawnedTaskFailureHook setSpawnedTaskFailureHook(SpawnedTaskFailureHook hook);

namespace detail {

template <typename T> struct SyncWaitState {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template <> struct SyncWaitState<void> {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::exception_ptr error;
};

template <typename T> DetachedCoroutine runToCompletion(Task<T> task, SyncWaitState<T>* state)
{
    {
        // The awaited task goes before the waiter is woken, so nothing of it is released on this
        // thread while the waiter already reads the result.
        Task<T> awaited = std::move(task);
        try {
            if constexpr (std::is_void_v<T>)
                co_await awaited;
            else
                state->value.emplace(co_await awaited);
        } catch (...) {
            state->error = std::current_exception();
        }
    }
    std::lock_guard lock(state->mutex);
    state->finished = true;
    state->done.notify_all();
}

} // namespace detail

// Runs the task to its end from the calling thread, which must not be running an executor's job
// that the task needs; returns its value or rethrows its error. The task is cancelled when a stop
// is requested through `token`.
template <typename T> T syncWait(Task<T> task, std::stop_token token = {})
{
    detail::SyncWaitState<T> state;
    {
        // Started outside any executor: continuations resume on whichever thread finishes the work.
        Executor::RunningScope noExecutor(nullptr);
        auto waiter = detail::runToCompletion(std::move(task), &state);
        waiter.handle.promise().stopToken = std::move(token);
        waiter.handle.resume();
    }
    std::unique_lock lock(state.mutex);
    state.done.wait(lock, [&] { return state.finished; });
    if (state.error)
        std::rethrow_exception(state.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state.value);
}

} // namespace tavlo
