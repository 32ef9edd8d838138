// Wakes a thread that sleeps in poll() or epoll_wait(): an eventfd it watches beside its other
// descriptors.
//
// The threads of the desktop layer wait on a socket (X server, D-Bus, pidfds), the command-line
// channel's server on its listening and connection sockets; each must also return at once when it
// is asked to stop or has new work, and this is that second descriptor.
#pragma once

#include "Platform/Files/FileDescriptor.h"

namespace tavlo {

class WakeSignal {
public:
    // Opens the eventfd; the owner checks isOpen() and reports a failure in its own words.
    WakeSignal();

    bool isOpen() const { return descriptor_.isOpen(); }
    // The descriptor to watch for POLLIN.
    int descriptor() const { return descriptor_.get(); }

    // Makes the descriptor readable; wakes that come before the next drain count as one.
    void wake() const;
    // Makes it unreadable again; harmless when it was not woken.
    void drain() const;

private:
    FileDescriptor descriptor_;
};

} // namespace tavlo
