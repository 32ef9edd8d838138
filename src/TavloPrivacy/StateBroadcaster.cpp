// Subscribing to and publishing the privacy capture state.
#include "TavloPrivacy/StateBroadcaster.h"

#include <vector>

namespace tavlo::privacy {

namespace {

using Continuations = std::vector<AsyncStream<CaptureState>::Continuation>;

// Copies the continuations so that they can be used after the lock is released; call it with the
// lock held.
Continuations subscribersOf(const StateBroadcaster::State& state)
{
    Continuations continuations;
    for (const auto& [key, continuation] : state.continuations)
        continuations.push_back(continuation);
    return continuations;
}

} // namespace

StateBroadcaster::StateBroadcaster() : state_(std::make_shared<Locked<State>>())
{
}

StateBroadcaster::~StateBroadcaster()
{
    // The streams are finished outside the lock, because their termination handlers take the same
    // lock to remove their entries.
    const Continuations continuations = state_->withLock(subscribersOf);
    for (const auto& continuation : continuations)
        continuation.finish();
}

AsyncStream<CaptureState> StateBroadcaster::stream()
{
    auto [stream, continuation] = AsyncStream<CaptureState>::make(StreamBuffering::newest(1));
    const std::uint64_t key = state_->withLock([&continuation](State& state) {
        const std::uint64_t assigned = state.nextKey++;
        state.continuations.emplace(assigned, continuation);
        continuation.yield(state.current);
        return assigned;
    });
    // The handler holds the state weakly, so an open stream does not keep it alive, and the key
    // removes just this subscriber's entry.
    continuation.onTermination([weak = std::weak_ptr<Locked<State>>(state_), key](StreamTermination) {
        if (auto state = weak.lock())
            state->withLock([key](State& locked) { locked.continuations.erase(key); });
    });
    return std::move(stream);
}

void StateBroadcaster::publish(const CaptureState& next)
{
    const Continuations continuations = state_->withLock([&next](State& state) {
        // An equal state returns an empty list, so the loop below delivers nothing. Otherwise the
        // state is replaced and the subscribers are copied in one step, so a stream registered
        // later starts from the new state.
        if (state.current == next)
            return Continuations{};
        state.current = next;
        return subscribersOf(state);
    });
    for (const auto& continuation : continuations)
        continuation.yield(next);
}

} // namespace tavlo::privacy
