// The key events this process posted itself, so that a watcher of key events can tell them from
// the user's typing.
//
// The design marks its synthetic events inside the event; XTEST events cannot carry such a mark,
// so the poster notes each stroke here before sending it, and the watcher claims a matching
// stroke when the event comes back. Each note is claimed once.
//
// Most notes are never claimed: our strokes usually reach another window without passing a
// watcher. A note that outlived its moment would make the user's next stroke of that key look
// like ours, so notes expire. A stroke that a watcher grabs comes back while the poster waits for
// its round trip: the server hands the event to the watcher before it answers the poster. So a
// note stays good while its stroke is in flight, and once the poster's round trip has returned
// (`settlePosted`) only for a short grace, the time the watcher takes to read what is already on
// its socket. The grace errs long: a stroke of ours taken for the user's would be intercepted as
// a press, while a user's stroke taken for ours only passes through as a plain keystroke, and no
// hand presses a key again within it. At most the latest 64 notes are kept.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace tavlo {

class XTestEventRegistry {
public:
    static constexpr std::size_t capacity = 64;
    static constexpr Duration graceAfterRoundTrip = Duration::milliseconds(100);

    // Notes age on the clock (the system's continuous clock when none is given).
    explicit XTestEventRegistry(const ContinuousClock& clock);
    XTestEventRegistry();

    // The process's registry, on the system's continuous clock.
    static XTestEventRegistry& shared();

    // Replaces the clock notes age on; tests of the whole process give the shared registry their
    // virtual clock and hand the system's back (null) when they end.
    void setClock(const ContinuousClock* clock);

    void notePosted(std::uint8_t keycode, bool isDown);
    // A poster's round trip returned: every stroke noted so far has reached its watcher, if any.
    void settlePosted();
    // True once for each noted stroke of that key and direction that is still good, oldest first.
    bool claim(std::uint8_t keycode, bool isDown);

private:
    struct Stroke {
        std::uint8_t keycode;
        bool isDown;
        std::optional<Duration> settledAt;
    };

    void dropExpiredLocked(Duration now);

    std::mutex mutex_;
    const ContinuousClock* clock_;
    std::deque<Stroke> posted_;
};

} // namespace tavlo
