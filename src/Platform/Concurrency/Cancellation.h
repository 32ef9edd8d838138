// Cooperative cancellation of tasks.
//
// A spawned task owns a stop source; every task it awaits shares its token. Long loops ask
// `co_await isCancelled()` or `co_await checkCancellation()`; sleeps and stream waits end early
// on their own when the token is triggered.
#pragma once

#include "Platform/Concurrency/Task.h"

#include <coroutine>
#include <exception>
#include <stop_token>

namespace tavlo {

class CancellationError final : public std::exception {
public:
    const char* what() const noexcept override { return "The task was cancelled."; }
};

namespace detail {

// Reads the awaiting coroutine's token without suspending it.
struct StopTokenReader {
    std::stop_token token;
    bool await_ready() const noexcept { return false; }
    template <typename Promise> bool await_suspend(std::coroutine_handle<Promise> awaiting) noexcept
    {
        token = stopTokenOf(awaiting);
        return false;
    }
};

struct StopTokenAwaiter : StopTokenReader {
    std::stop_token await_resume() const noexcept { return token; }
};

struct IsCancelledAwaiter : StopTokenReader {
    bool await_resume() const noexcept { return token.stop_requested(); }
};

struct CheckCancellationAwaiter : StopTokenReader {
    void await_resume() const
    {
        if (token.stop_requested())
            throw CancellationError();
    }
};

} // namespace detail

// `co_await currentStopToken()`: the token of the running task.
inline detail::StopTokenAwaiter currentStopToken()
{
    return {};
}
// `co_await isCancelled()`: whether the running task was asked to stop.
inline detail::IsCancelledAwaiter isCancelled()
{
    return {};
}
// `co_await checkCancellation()`: throws CancellationError when the running task was asked to stop.
inline detail::CheckCancellationAwaiter checkCancellation()
{
    return {};
}

} // namespace tavlo
