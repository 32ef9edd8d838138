// Task<T>: a lazily started coroutine that produces a T or throws.
//
// A task starts when it is awaited and runs inline until it suspends. When it finishes, its
// awaiter continues on the executor it was running on when it awaited (a service's serial
// executor, the main executor), so hopping elsewhere inside a task never leaks out of it.
// The cancellation token of the awaiting task passes down to the awaited one.
#pragma once

#include "Platform/Concurrency/Executor.h"

#include <cassert>
#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <stop_token>
#include <utility>

namespace tavlo {

template <typename T = void> class Task;

namespace detail {

// Promises that carry a cancellation token; every coroutine type of this layer has one.
template <typename Promise>
concept CarriesStopToken = requires(Promise& promise)
{
    {
        promise.stopToken
        } -> std::convertible_to<std::stop_token>;
};

template <typename Promise> std::stop_token stopTokenOf(std::coroutine_handle<Promise> handle)
{
    if constexpr (CarriesStopToken<Promise>)
        return handle.promise().stopToken;
    else
        return {};
}

class TaskPromiseBase {
public:
    std::stop_token stopToken;

    std::suspend_always initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise> std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> finished) const noexcept
        {
            TaskPromiseBase& promise = finished.promise();
            if (promise.continuationExecutor_ == nullptr || promise.continuationExecutor_ == Executor::current())
                return promise.continuation_;
            resumeOn(promise.continuationExecutor_, promise.continuation_);
            return std::noop_coroutine();
        }
        void await_resume() const noexcept { }
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept { exception_ = std::current_exception(); }

    void setContinuation(std::coroutine_handle<> continuation, Executor* executor, std::stop_token token)
    {
        assert(!continuation_ && "a task is awaited once");
        continuation_ = continuation;
        continuationExecutor_ = executor;
        stopToken = std::move(token);
    }

protected:
    void rethrowIfFailed() const
    {
        if (exception_)
            std::rethrow_exception(exception_);
    }

private:
    std::coroutine_handle<> continuation_;
    Executor* continuationExecutor_ = nullptr;
    std::exception_ptr exception_;
};

template <typename T> class TaskPromise final : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;

    template <typename Value>
    requires std::convertible_to<Value&&, T>
    void return_value(Value&& value) { value_.emplace(std::forward<Value>(value)); }

    T takeResult()
    {
        rethrowIfFailed();
        assert(value_.has_value());
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
};

template <> class TaskPromise<void> final : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept { }
    void takeResult() const { rethrowIfFailed(); }
};

} // namespace detail

template <typename T> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) { }
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) { }
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool isValid() const { return static_cast<bool>(handle_); }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return false; }
        template <typename Promise> std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> awaiting) const
        {
            handle.promise().setContinuation(awaiting, Executor::current(), detail::stopTokenOf(awaiting));
            return handle;
        }
        T await_resume() const { return handle.promise().takeResult(); }
    };

    Awaiter operator co_await() const& noexcept
    {
        assert(handle_ && "awaiting an empty task");
        return Awaiter{handle_};
    }

private:
    void reset()
    {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

namespace detail {

template <typename T> Task<T> TaskPromise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

} // namespace detail
} // namespace tavlo
