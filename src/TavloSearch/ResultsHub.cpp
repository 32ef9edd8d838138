// Subscriber streams of search results that replay the latest value.
#include "TavloSearch/ResultsHub.h"

#include <utility>
#include <vector>

namespace tavlo {

ResultsHub::ResultsHub() : state_(std::make_shared<Locked<State>>())
{
}

ResultsHub::~ResultsHub()
{
    finishAll();
}

AsyncStream<SearchResults> ResultsHub::stream()
{
    auto [stream, continuation] = AsyncStream<SearchResults>::make(StreamBuffering::newest(1));
    const auto subscriber = state_->withLock([&continuation](State& state) -> std::optional<std::uint64_t> {
        if (state.isFinished)
            return std::nullopt;
        const std::uint64_t key = state.nextSubscriber++;
        state.continuations.emplace(key, continuation);
        // Yielding inside the lock keeps the replay ahead of any later publication.
        if (state.latest)
            continuation.yield(*state.latest);
        return key;
    });
    if (!subscriber) {
        continuation.finish();
        return std::move(stream);
    }
    // The handler runs when the stream ends: the consumer dropped it or was cancelled, or the hub
    // finished it. Nothing that runs under the hub's lock ends a stream, so taking the lock here
    // never re-enters it; the weak reference lets a stream outlive its hub.
    std::weak_ptr<Locked<State>> weakState = state_;
    continuation.onTermination([weakState, key = *subscriber](StreamTermination) {
        if (auto state = weakState.lock())
            state->withLock([key](State& current) { current.continuations.erase(key); });
    });
    return std::move(stream);
}

void ResultsHub::publish(const SearchResults& results)
{
    state_->withLock([&results](State& state) {
        state.latest = results;
        for (const auto& [key, continuation] : state.continuations)
            continuation.yield(results);
    });
}

std::size_t ResultsHub::subscriberCount() const
{
    return state_->withLock([](const State& state) { return state.continuations.size(); });
}

void ResultsHub::finishAll()
{
    auto continuations = state_->withLock([](State& state) {
        state.isFinished = true;
        return std::exchange(state.continuations, {});
    });
    for (const auto& [key, continuation] : continuations)
        continuation.finish();
}

} // namespace tavlo
