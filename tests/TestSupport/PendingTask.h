// Running a task to its end from a test that drives a ManualExecutor: a task started on the
// executor and its outcome once it has ended, and a task that answers at once.
#pragma once

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <variant>

namespace tavlo::testing {

// A task that answers at once with the value.
template <typename T> Task<T> ready(T value)
{
    co_return value;
}

// A task started on an executor the test runs; its outcome once it has ended.
template <typename T> class Pending {
public:
    Pending(Executor& executor, Task<T> task) : outcome_(std::make_shared<Outcome>())
    {
        handle_ = spawn(executor, keep(std::move(task), outcome_));
    }

    bool hasEnded() const { return outcome_->ended; }
    void cancel() { handle_.cancel(); }
    // The value, or the error rethrown; the task must have ended.
    T result() const
    {
        EXPECT_TRUE(outcome_->ended) << "the task has not ended";
        if (outcome_->error)
            std::rethrow_exception(outcome_->error);
        if constexpr (!std::is_void_v<T>)
            return *outcome_->value;
    }

private:
    struct Outcome {
        std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
        std::exception_ptr error;
        std::atomic<bool> ended = false;
    };

    static Task<void> keep(Task<T> task, std::shared_ptr<Outcome> outcome)
    {
        try {
            if constexpr (std::is_void_v<T>)
                co_await task;
            else
                outcome->value.emplace(co_await task);
        } catch (...) {
            outcome->error = std::current_exception();
        }
        outcome->ended = true;
    }

    std::shared_ptr<Outcome> outcome_;
    TaskHandle handle_;
};

// Runs the executor until the condition holds, while work on other threads (a real library's
// connections) hands its continuations back; false when it does not within the limit.
inline bool runUntil(ManualExecutor& executor, const std::function<bool()>& condition,
                     std::chrono::seconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (executor.runUntilIdle() == 0)
            std::this_thread::yield();
    }
    return true;
}

// Runs the executor until the task ended (giving up after ten seconds), then what it left behind.
template <typename T> void runUntilEnded(ManualExecutor& executor, const Pending<T>& pending)
{
    runUntil(executor, [&] { return pending.hasEnded(); });
    executor.runUntilIdle();
}

// Starts the task on the executor, runs it to its end and gives its value (or throws its error).
template <typename T> T runToEnd(ManualExecutor& executor, Task<T> task)
{
    Pending<T> pending(executor, std::move(task));
    runUntilEnded(executor, pending);
    return pending.result();
}

} // namespace tavlo::testing
