// One keyring fetch of a key, run in the background and shared by every caller that asks for the
// key meanwhile. Each caller waits for it only as long as it was told: a keyring that keeps a
// request waiting (an unlock prompt nobody sees) must not hold up the caller, while the fetch
// itself goes on to its own end and its key is kept for the next caller.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Task.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class KeyringFetch {
public:
    using Key = std::vector<std::uint8_t>;

    // Ends the fetch with the key, or with the error of a failed fetch; once only.
    void finish(Key key);
    void fail(std::exception_ptr error);

    // Waits until the fetch ended or `limit` passed on `clock`, then gives the key; throws the
    // fetch's error, or SecurityError with the status of a keyring that did not answer when the
    // fetch is still running.
    Task<Key> result(ContinuousClock& clock, Duration limit);

private:
    struct Waiter;
    class EndAwaiter;

    struct State {
        std::optional<Key> key;
        std::exception_ptr error;
        std::vector<std::shared_ptr<Waiter>> waiters;
        bool ended() const { return key || error; }
    };

    void end(const std::function<void(State&)>& settle);

    Locked<State> state_;
};

} // namespace tavlo
