#include "TavloQueue/QueueStateHub.h"

#include <vector>

namespace tavlo {

QueueStateHub::~QueueStateHub()
{
    std::vector<AsyncStream<QueueState>::Continuation> sinks = state_.withLock([](State& state) {
        state.isFinished = true;
        std::vector<AsyncStream<QueueState>::Continuation> taken;
        for (auto& [id, continuation] : state.continuations)
            taken.push_back(std::move(continuation));
        state.continuations.clear();
        return taken;
    });
    // Finishing runs each termination handler, which needs the lock; it is free again here.
    for (const auto& sink : sinks)
        sink.finish();
}

AsyncStream<QueueState> QueueStateHub::stream()
{
    auto [stream, continuation] = AsyncStream<QueueState>::make(StreamBuffering::newest(1));
    const UUID id = UUID::random();
    continuation.onTermination([weak = weak_from_this(), id](StreamTermination) {
        if (auto hub = weak.lock())
            hub->state_.withLock([&](State& state) { state.continuations.erase(id); });
    });
    const bool registered = state_.withLock([&](State& state) {
        if (state.isFinished)
            return false;
        state.continuations.emplace(id, continuation);
        if (state.latest)
            continuation.yield(*state.latest);
        return true;
    });
    if (!registered)
        continuation.finish();
    return std::move(stream);
}

void QueueStateHub::publish(const QueueState& state)
{
    state_.withLock([&](State& hub) {
        hub.latest = state;
        for (const auto& [id, continuation] : hub.continuations)
            continuation.yield(state);
    });
}

std::size_t QueueStateHub::subscriberCount() const
{
    return state_.withLock([](const State& state) { return state.continuations.size(); });
}

} // namespace tavlo
