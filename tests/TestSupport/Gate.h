// Holds coroutines until the test lets them through, one at a time or all at once: a stand-in
// for work that takes a while (a store, a lookup, a handler). While open (the default), work
// passes at once. One coroutine waits at a time; for tests that run their tasks on an executor.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"

#include <optional>

namespace tavlo::testing {

class Gate {
public:
    void close()
    {
        auto [stream, continuation] = AsyncStream<bool>::make();
        waiting_.emplace(std::move(stream));
        passes_ = std::move(continuation);
    }
    void passOne() const { passes_.yield(true); }
    void open() const { passes_.finish(); }

    Task<void> pass()
    {
        if (!waiting_)
            co_return;
        [[maybe_unused]] const std::optional<bool> passed = co_await waiting_->next();
    }

private:
    std::optional<AsyncStream<bool>> waiting_;
    AsyncStream<bool>::Continuation passes_;
};

} // namespace tavlo::testing
