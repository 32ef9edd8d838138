// Memory pressure as a test raises it: the handlers of every live observation, called on demand.
#pragma once

#include "TavloMedia/MemoryPressureSource.h"

#include <map>
#include <memory>
#include <mutex>

namespace tavlo::testing {

// Keeps the handlers in a numbered map that observe fills, the returned subscription's action
// empties and notify walks through. The map, the counters and their mutex sit in a shared state.
class FakeMemoryPressure final : public MemoryPressureSource {
public:
    Subscription observe(std::function<void()> handler) override
    {
        std::lock_guard lock(state_->mutex);
        // Numbers are not reused, so ending an old observation cannot remove a newer handler.
        const int id = ++state_->nextID;
        state_->handlers[id] = std::move(handler);
        ++state_->observationCount;
        // Captures the shared state and not this object, so the action stays valid after the fake
        // is destroyed.
        return Subscription([state = state_, id] {
            std::lock_guard lock(state->mutex);
            state->handlers.erase(id);
        });
    }

    // Sends one notice to every live observation.
    void notify()
    {
        // The handlers are copied under the lock and called without it. A handler may therefore
        // start or end an observation, which would otherwise deadlock on the mutex. One whose
        // observation ends during the notice can still be called from the copy.
        std::map<int, std::function<void()>> handlers;
        {
            std::lock_guard lock(state_->mutex);
            handlers = state_->handlers;
        }
        for (const auto& [id, handler] : handlers)
            handler();
    }

    // Counts the observations ever started; unlike liveObservations, it does not fall when one
    // ends.
    int observationCount() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->observationCount;
    }
    int liveObservations() const
    {
        std::lock_guard lock(state_->mutex);
        return static_cast<int>(state_->handlers.size());
    }

private:
    struct State {
        mutable std::mutex mutex;
        int nextID = 0;
        int observationCount = 0;
        std::map<int, std::function<void()>> handlers;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace tavlo::testing
