// The shared state of one client exchange: the socket of the attempt in progress and whether the
// caller has cancelled.
//
// Cancelling shuts the socket down, which wakes a poll(), read() or write() blocked on it at once.
// The socket is closed under the same lock that cancelling takes, so a cancel can never shut down
// a descriptor number that has been closed and perhaps reused meanwhile.
#pragma once

#include "Platform/Concurrency/Locked.h"

#include <optional>

namespace tavlo {

class IPCExchange {
public:
    // Records the attempt's socket; false, recording nothing, once cancelled.
    bool registerSocket(int descriptor);
    // Forgets the socket and closes it.
    void release(int descriptor);
    // Sets the flag and shuts down the recorded socket in both directions.
    void cancel();
    bool isCancelled() const;

private:
    struct State {
        std::optional<int> descriptor;
        bool cancelled = false;
    };
    Locked<State> state_;
};

} // namespace tavlo
