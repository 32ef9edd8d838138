// Spawning a task whose end releases every waiter.
#include "Platform/Concurrency/JoinableTask.h"

#include "Platform/Concurrency/Spawn.h"

#include <mutex>
#include <vector>

namespace tavlo {

struct JoinableTask::State {
    struct Waiter {
        std::coroutine_handle<> handle;
        Executor* executor;
    };

    std::mutex mutex;
    TaskHandle handle;
    bool finished = false;
    std::vector<Waiter> waiters;
};

// Runs the task and then wakes the waiters, each on the executor it waited on.
Task<void> JoinableTask::runThenRelease(Task<void> task, std::shared_ptr<State> state)
{
    std::exception_ptr failure;
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    std::vector<State::Waiter> waiters;
    {
        std::lock_guard lock(state->mutex);
        state->finished = true;
        waiters = std::exchange(state->waiters, {});
    }
    for (const auto& waiter : waiters)
        resumeOn(waiter.executor, waiter.handle);
    // The waiters only learn that the task ended; its error goes on to spawn(), which reports it.
    if (failure)
        std::rethrow_exception(failure);
}

JoinableTask JoinableTask::start(Executor& executor, Task<void> task)
{
    auto state = std::make_shared<State>();
    TaskHandle handle = spawn(executor, runThenRelease(std::move(task), state));
    {
        std::lock_guard lock(state->mutex);
        state->handle = std::move(handle);
    }
    return JoinableTask(std::move(state));
}

void JoinableTask::cancel() const
{
    std::lock_guard lock(state_->mutex);
    state_->handle.cancel();
}

JoinableTask::JoinAwaiter JoinableTask::join() const
{
    return JoinAwaiter(state_.get());
}

bool JoinableTask::JoinAwaiter::await_ready() const
{
    std::lock_guard lock(state_->mutex);
    return state_->finished;
}

bool JoinableTask::JoinAwaiter::await_suspend(std::coroutine_handle<> waiting) const
{
    std::lock_guard lock(state_->mutex);
    if (state_->finished)
        return false;
    state_->waiters.push_back({waiting, Executor::current()});
    return true;
}

} // namespace tavlo
