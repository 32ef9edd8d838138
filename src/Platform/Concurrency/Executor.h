// Where work runs.
//
// An executor accepts jobs and runs them later, never inline. Coroutines remember the executor
// they were running on (Executor::current) so that awaiting work elsewhere brings them back to
// it: a serialised service stays on its own SerialExecutor, a model on the main executor.
#pragma once

#include <coroutine>
#include <functional>

namespace tavlo {

class Executor {
public:
    using Job = std::function<void()>;

    virtual ~Executor() = default;

    // Queues the job; it runs later on this executor, never inside this call.
    virtual void execute(Job job) = 0;

    // The executor whose job the calling thread is running, or null outside any executor.
    static Executor* current();

    // Awaitable that continues the awaiting coroutine on this executor. It does not suspend
    // when the coroutine already runs here.
    struct HopAwaiter {
        Executor& target;
        bool await_ready() const noexcept { return current() == &target; }
        void await_suspend(std::coroutine_handle<> handle) const
        {
            target.execute([handle] { handle.resume(); });
        }
        void await_resume() const noexcept { }
    };
    HopAwaiter schedule() { return HopAwaiter{*this}; }

    // Marks the calling thread as running this executor's jobs for the scope's lifetime.
    class RunningScope {
    public:
        explicit RunningScope(Executor* executor);
        ~RunningScope();
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;

    private:
        Executor* previous_;
    };
};

// Resumes a suspended coroutine on the given executor, or inline when there is none.
void resumeOn(Executor* executor, std::coroutine_handle<> handle);

} // namespace tavlo
