// Fans the paste queue's states out to any number of subscribers, each with a stream of its own
// that holds only the newest state not yet read.
//
// A new subscriber first receives the latest state published before it came, then every later
// one: the replay and each publication happen under one lock, so nothing published in between can
// be missed or arrive before the replay. A slow subscriber never holds up the publisher or the
// others. Destroying the hub ends every stream; a subscriber that stops reading is forgotten.
// Subscribers read on an executor (values are handed over under the hub's lock).
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/QueueState.h"
#include "TavloSupport/UUID.h"

#include <map>
#include <memory>
#include <optional>

namespace tavlo {

class QueueStateHub final : public std::enable_shared_from_this<QueueStateHub> {
public:
    ~QueueStateHub();

    // A new stream for one subscriber; callable from any thread.
    AsyncStream<QueueState> stream();
    void publish(const QueueState& state);

    std::size_t subscriberCount() const;

private:
    struct State {
        std::optional<QueueState> latest;
        std::map<UUID, AsyncStream<QueueState>::Continuation> continuations;
        bool isFinished = false;
    };

    Locked<State> state_;
};

} // namespace tavlo
