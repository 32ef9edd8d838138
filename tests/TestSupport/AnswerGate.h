// Holds back a fake's answers until the test releases them, so a test can act while the code under
// test waits for an answer. Safe to use from any thread.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Task.h"

#include <optional>
#include <utility>
#include <vector>

namespace tavlo::testing {

class AnswerGate {
public:
    // Answers asked for from now on wait until release().
    void hold()
    {
        state_.withLock([](State& state) { state.holding = true; });
    }

    // Lets every waiting answer go, and the later ones pass at once.
    void release()
    {
        const auto waiting = state_.withLock([](State& state) {
            state.holding = false;
            return std::exchange(state.waiting, {});
        });
        for (const auto& waiter : waiting)
            waiter.yield(true);
    }

    // Passes at once unless held; false when the waiting task was cancelled before the release.
    // The pass is taken at the call, so a hold that comes later does not stop it.
    Task<bool> pass()
    {
        std::optional<AsyncStream<bool>> gate = state_.withLock([](State& state) {
            std::optional<AsyncStream<bool>> held;
            if (state.holding) {
                auto [stream, continuation] = AsyncStream<bool>::make();
                state.waiting.push_back(continuation);
                held.emplace(std::move(stream));
            }
            return held;
        });
        return waitFor(std::move(gate));
    }

private:
    struct State {
        bool holding = false;
        std::vector<AsyncStream<bool>::Continuation> waiting;
    };

    static Task<bool> waitFor(std::optional<AsyncStream<bool>> gate)
    {
        if (!gate)
            co_return true;
        const std::optional<bool> released = co_await gate->next();
        co_return released.has_value();
    }

    Locked<State> state_;
};

} // namespace tavlo::testing
