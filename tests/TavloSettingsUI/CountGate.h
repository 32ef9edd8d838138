// A count that arrives when the test says so: each asked count waits on its own gate, in the
// order asked, until the test opens it with an answer.
#pragma once

#include "Platform/Concurrency/Suspension.h"
#include "Platform/Concurrency/Task.h"

#include <coroutine>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace tavlo::settingsui {

class CountGates {
public:
    template <typename Argument> Task<std::optional<std::int64_t>> count(Argument)
    {
        auto gate = std::make_shared<Gate>();
        gates_.push_back(gate);
        co_await Awaiter{gate.get()};
        co_return gate->answer;
    }

    // Opens the gate of the `index`th count still waiting (0 the oldest).
    void answer(std::size_t index, std::optional<std::int64_t> value)
    {
        const std::shared_ptr<Gate> gate = gates_.at(index);
        gates_.erase(gates_.begin() + static_cast<std::ptrdiff_t>(index));
        gate->answer = value;
        gate->suspension.wake();
    }
    std::size_t waiting() const { return gates_.size(); }
    // Lets every count still waiting end without an answer, so no task outlives the test.
    void answerAll()
    {
        while (!gates_.empty())
            answer(0, std::nullopt);
    }

private:
    struct Gate {
        Suspension suspension;
        std::optional<std::int64_t> answer;
    };
    struct Awaiter {
        Gate* gate;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> handle)
        {
            gate->suspension.prepare(handle);
            return gate->suspension.finishSuspending();
        }
        void await_resume() const noexcept { }
    };
    std::deque<std::shared_ptr<Gate>> gates_;
};

} // namespace tavlo::settingsui
