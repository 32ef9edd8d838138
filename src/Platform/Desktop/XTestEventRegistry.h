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
// its round trip, far within the lifetime; the lifetime is generous because a stroke of ours
// taken for the user's would be intercepted as a press, while a user's stroke taken for ours
// only passes through as a plain keystroke. At most the latest 64 notes are kept.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace tavlo {

class XTestEventRegistry {
public:
    static constexpr std::size_t capacity = 64;
    static constexpr Duration noteLifetime = Duration::milliseconds(500);

    // Notes age on the clock (the system's continuous clock when none is given).
    explicit XTestEventRegistry(const ContinuousClock& clock);
    XTestEventRegistry();

    // The process's registry, on the system's continuous clock.
    static XTestEventRegistry& shared();

    // Replaces the clock notes age on; tests of the whole process give the shared registry their
    // virtual clock and hand the system's back (null) when they end.
    void setClock(const ContinuousClock* clock);

    void notePosted(std::uint8_t keycode, bool isDown);
    // True once for each unexpired noted stroke of that key and direction, oldest first.
    bool claim(std::uint8_t keycode, bool isDown);

private:
    struct Stroke {
        std::uint8_t keycode;
        bool isDown;
        Duration notedAt;
    };

    void dropExpiredLocked(Duration now);

    std::mutex mutex_;
    const ContinuousClock* clock_;
    std::deque<Stroke> posted_;
};

} // namespace tavlo
