// Window contexts and caret geometry as the test sets them; unknown processes give the empty
// context, as a refusal would.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/WindowContextProviding.h"

#include <map>
#include <vector>

namespace tavlo::testing {

// Answers come from one locked State, and the time-outs are ignored, so a slow window cannot be
// played with this fake.
class FakeWindowContextProvider final : public WindowContextProviding {
public:
    void setContext(std::int32_t pid, WindowContext context)
    {
        state_.withLock([&](State& state) { state.contexts[pid] = std::move(context); });
    }
    void setGeometry(FocusedTextGeometry geometry)
    {
        state_.withLock([&](State& state) { state.geometry = geometry; });
    }
    std::vector<std::int32_t> askedPids() const
    {
        return state_.withLock([](const State& state) { return state.asked; });
    }

    Task<WindowContext> context(std::int32_t pid, Duration /*timeout*/) override
    {
        co_return state_.withLock([&](State& state) {
            // Noted before the lookup, so askedPids() also lists processes without a context, and
            // repeated questions appear once per call.
            state.asked.push_back(pid);
            const auto found = state.contexts.find(pid);
            // Uses find rather than operator[], so asking about an unknown process adds no entry
            // for it.
            return found == state.contexts.end() ? WindowContext{} : found->second;
        });
    }
    Task<FocusedTextGeometry> focusedTextGeometry(Duration /*timeout*/) override
    {
        // One geometry serves the whole fake, whichever process was asked about before, and this
        // question leaves no trace in askedPids().
        co_return state_.withLock([](const State& state) { return state.geometry; });
    }

private:
    struct State {
        std::map<std::int32_t, WindowContext> contexts;
        FocusedTextGeometry geometry;
        std::vector<std::int32_t> asked;
    };

    Locked<State> state_;
};

} // namespace tavlo::testing
