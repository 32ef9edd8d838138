// Task<T>: a lazily started coroutine that produces a T or throws.
//
// A task starts when it is awaited and runs inline until it suspends. When it finishes, its
// awaiter continues on the executor it was running on when it awaited (a service's serial
// executor, the main executor), so hopping elsewhere inside a task never leaks out of it.
// The awaiting task's cancellation token passes to the awaited one. The coroutine rules close this file.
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

// Rules for writing coroutines. Rules 1 to 6 keep clear of faults of g++ 12's coroutine code that
// the sanitizer build reports as undefined behaviour, double frees or values never set; code that
// follows one says "see rule N in Task.h".
//  1. Await into a named value, then test it: no co_await inside a condition (`if`, `while`, `?:`,
//     `&&`). g++ 12 misaligns the frame of a coroutine that awaits there, and a 16-byte-aligned
//     temporary in it faults.
//  2. Build what an awaited call takes as named values before the co_await: no braced aggregate,
//     optional string, converted value or moved-from temporary inside the awaited expression.
//     g++ 12 destroys such temporaries twice or too early. Binding the task to a name first
//     (`Task<void> refusal = refuse(...); co_await refusal;`) ends them before the await.
//  3. Name a hand-written awaiter before awaiting it (`Awaiter awaiter{...}; co_await awaiter;`):
//     g++ 12 destroys a temporary awaiter twice.
//  4. No co_await inside a braced initializer: await into a named value and build the object from
//     it. g++ 12 destroys the awaited result too early.
//  5. Set the optional members of a braced object in a coroutine by assignment after it is made:
//     g++ 12 leaves an optional member given in the braces unset.
//  6. Make a container from a braced list in a plain function (`std::vector<ClipID> oneClip(...)`):
//     g++ 12 cannot keep the array behind a braced list in a coroutine frame.
//  7. A coroutine keeps what it uses as value parameters. A lambda that is itself a coroutine keeps
//     its captures in the closure, which may be gone when the lazy task first runs, and a member
//     coroutine holds only `this`; so a lambda that hands out tasks calls a coroutine function
//     with its captures as arguments (the one-line wrappers of CompositionRoot.cpp hold the
//     service's shared pointer in the frame until the task ends).
