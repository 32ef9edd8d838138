// How the privacy controller publishes its capture state: every subscriber gets the current state
// first and then each change, and a state equal to the current one reaches nobody.
//
// Unlike the capture module's broadcaster of the same name (and the plain Broadcaster), this one
// keeps the current state: registering a subscriber and handing it that state happen under one
// lock, so no publish can slip between them and a subscriber never misses a change or sees one
// twice. Each subscriber's stream keeps only the newest undelivered state, so a subscriber that
// falls behind reads only the latest. Deliveries after the first happen outside the lock; a
// subscriber leaves by dropping its stream, and releasing the broadcaster ends every stream.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/CaptureState.h"

#include <cstdint>
#include <map>
#include <memory>

namespace tavlo::privacy {

class StateBroadcaster {
public:
    struct State {
        CaptureState current{CaptureState::Running{}}; // the state last published
        std::map<std::uint64_t, AsyncStream<CaptureState>::Continuation> continuations;
        std::uint64_t nextKey = 0;
    };

    StateBroadcaster();
    ~StateBroadcaster();
    StateBroadcaster(const StateBroadcaster&) = delete;
    StateBroadcaster& operator=(const StateBroadcaster&) = delete;

    // A new subscription, which delivers the current state first.
    AsyncStream<CaptureState> stream();
    // Makes the state current and delivers it to every subscriber, unless it equals the current one.
    void publish(const CaptureState& state);

private:
    // Shared so that a stream ending after the broadcaster was released finds nothing to remove.
    std::shared_ptr<Locked<State>> state_;
};

} // namespace tavlo::privacy
