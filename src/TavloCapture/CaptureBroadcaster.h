// Fan-out of one kind of capture event to any number of listeners, each with a stream of its own
// that keeps only the newest `bufferedValues` undelivered values.
//
// Nothing is replayed: a listener receives what is published after it subscribed, and an equal
// value published twice is delivered twice. publish() never waits for a listener. A listener
// leaves by dropping its stream; releasing the broadcaster ends every stream.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Broadcaster.h"

#include <cstddef>

namespace tavlo {

template <typename Element, std::size_t bufferedValues> class CaptureBroadcaster {
public:
    // A new subscription; callable from any thread.
    AsyncStream<Element> stream() { return broadcaster_.subscribe(); }
    // Delivers the value to every subscription live now; callable from any thread.
    void publish(const Element& value) const { broadcaster_.publish(value); }

private:
    Broadcaster<Element> broadcaster_{StreamBuffering::newest(bufferedValues)};
};

} // namespace tavlo
