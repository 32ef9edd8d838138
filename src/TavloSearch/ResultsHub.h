// Fans the results of one search session out to any number of subscribers.
//
// Each subscriber gets its own stream that holds at most one undelivered value, the newest: a
// subscriber that falls behind skips intermediate states. The hub remembers the last results it
// published and hands them to a new subscriber at once, so a view that subscribes late still shows
// the current results. Destroying the hub ends every subscriber's stream.
//
// Subscribing and publishing may happen on any thread; one lock orders them, so a new subscriber
// never sees older results after newer ones.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/SearchResults.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace tavlo {

class ResultsHub {
public:
    ResultsHub();
    ~ResultsHub();
    ResultsHub(const ResultsHub&) = delete;
    ResultsHub& operator=(const ResultsHub&) = delete;

    // A new subscriber's stream, starting with the latest results when there are any.
    AsyncStream<SearchResults> stream();
    void publish(const SearchResults& results);
    // How many subscribers' streams are still open.
    std::size_t subscriberCount() const;

private:
    struct State {
        std::optional<SearchResults> latest;
        std::uint64_t nextSubscriber = 0;
        std::map<std::uint64_t, AsyncStream<SearchResults>::Continuation> continuations;
        bool isFinished = false;
    };

    void finishAll();

    // Shared so that a stream's termination handler can hold the state weakly.
    std::shared_ptr<Locked<State>> state_;
};

} // namespace tavlo
