// The key events this process posted itself, so that a watcher of key events can tell them from
// the user's typing.
//
// The design marks its synthetic events inside the event; XTEST events cannot carry such a mark,
// so the poster notes each stroke here before sending it, and the watcher claims a matching
// stroke when the event comes back. Each note is claimed once.
//
// Most notes are never claimed: our strokes usually reach another window without passing a
// watcher. A note that outlived its stroke would make the user's next stroke of that key look like
// ours, so a note is dropped once its stroke can no longer come back, which the server tells, not
// a clock: once the poster's round trip has returned (`settlePosted`) the server has handled the
// stroke and handed its event to the watcher that grabs it, if any; once a watcher has then read
// the answer of a round trip of its own, sent while no freeze of its own held the stroke back, it
// has read that event too (`covered`). So a settled note lives until every watcher has covered it,
// and dies at once when none is watching: a watcher that comes later grabbed its keys after the
// server handled that stroke. A loaded machine that reads its events late cannot make a note of
// ours expire before its stroke comes back. At most the latest 64 notes are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace tavlo {

class XTestEventRegistry {
public:
    static constexpr std::size_t capacity = 64;

    // Counts the settlements: every settled note carries the count of the one that settled it.
    using Settlement = std::uint64_t;

    // A watcher's standing in the registry, for as long as the value lives.
    class Watch {
    public:
        Watch(Watch&& other) noexcept;
        Watch& operator=(Watch&&) = delete;
        ~Watch();

    private:
        friend class XTestEventRegistry;
        Watch(XTestEventRegistry& registry, std::uint64_t id) : registry_(&registry), id_(id) { }

        XTestEventRegistry* registry_;
        std::uint64_t id_;
    };

    XTestEventRegistry() = default;
    XTestEventRegistry(const XTestEventRegistry&) = delete;
    XTestEventRegistry& operator=(const XTestEventRegistry&) = delete;

    // The process's registry.
    static XTestEventRegistry& shared();

    // A watcher starts watching, before it grabs the keys it claims strokes of; notes settled
    // earlier are not its to claim. `wake` is called on the poster's thread after each settlement,
    // so that the watcher covers it, never once the watch has ended; it must return at once.
    Watch watch(std::function<void()> wake);

    void notePosted(std::uint8_t keycode, bool isDown);
    // A poster's round trip returned: the server has handled every stroke noted so far.
    void settlePosted();
    // True once for each noted stroke of that key and direction still kept, oldest first.
    bool claim(std::uint8_t keycode, bool isDown);

    // The latest settlement: what a round trip sent now covers once it is answered.
    Settlement lastSettlement();
    // The watcher has read every event that came before the answer of a round trip it sent when
    // `settlement` was the latest, and no freeze of its own held a stroke back meanwhile.
    void covered(const Watch& watch, Settlement settlement);

private:
    struct Stroke {
        std::uint8_t keycode;
        bool isDown;
        Settlement settlement; // 0 while its poster's round trip has not returned
    };
    struct Watcher {
        std::function<void()> wake;
        Settlement covered;
    };

    void unwatch(std::uint64_t id);
    // Drops the settled notes every watcher has covered (all of them when none watches).
    void dropCoveredLocked();

    std::mutex mutex_;
    std::deque<Stroke> posted_;
    std::map<std::uint64_t, Watcher> watchers_;
    std::uint64_t lastWatcher_ = 0;
    Settlement lastSettlement_ = 0;
};

} // namespace tavlo
