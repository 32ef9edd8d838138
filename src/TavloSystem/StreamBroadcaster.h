// Fan-out of one value source to any number of subscribers, each with its own stream that keeps
// the newest 32 values waiting.
//
// Adapters publish their events through one and call finish() when they go away, so consumers
// see their streams end. finish() does not close the broadcaster: a later stream() is a live
// subscriber like any other. A stream never keeps the broadcaster alive.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Broadcaster.h"

#include <cstddef>

namespace tavlo {

template <typename Element> class StreamBroadcaster {
public:
    static constexpr std::size_t bufferedValues = 32;

    // A new, independent stream for one subscriber.
    AsyncStream<Element> stream() { return broadcaster_.subscribe(); }
    // Delivers the value to every current subscriber; with none it does nothing.
    void yield(const Element& value) { broadcaster_.publish(value); }
    // Ends every current subscriber's stream after what it has buffered.
    void finish() { broadcaster_.finish(); }
    std::size_t subscriberCount() const { return broadcaster_.subscriberCount(); }

private:
    Broadcaster<Element> broadcaster_{StreamBuffering::newest(bufferedValues)};
};

} // namespace tavlo
