// What the reader of key grabs does with each key event it receives: the decisions of
// X11KeyGrabber, apart from the server so that they can be checked on their own.
//
// X routes key events to us in three situations, and the router tells them apart by what it
// holds:
// - A press that matches a passive grab activates it. A shortcut grab (asynchronous) then holds
//   the keyboard until the pressed key comes up: the press and that release are reported, every
//   event between them (auto-repeats, other keys) is ours and dropped.
// - An interception grab (synchronous) freezes the keyboard at its press until we answer. A
//   stroke the program posted itself is replayed to the focused window, ignoring our grab.
//   Otherwise the press is the user's: it is reported and the keyboard steps on one event at a
//   time, each frozen and answered at once: auto-repeats and anything else typed while the key
//   is held are swallowed unreported, a stroke of ours is replayed (which ends the hold, reported
//   as its release), and the key's release is reported and left unanswered: releasing the key
//   ended the passive grab in the server and thawed the keyboard already. An UngrabKeyboard sent
//   then would end whichever grab the next key had activated meanwhile, at the same time stamp as
//   often as not: our posted paste key, queued behind the release, was swallowed that way and
//   never replayed to the window.
// - Any other event reaches us only because of a grab we no longer know; replaying it is harmless
//   when the keyboard is not frozen and frees it when it is. The keyboard is never left frozen.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tavlo {

class KeyGrabRouter {
public:
    using Handle = std::uint64_t;
    enum class Mode { shortcut, interception };

    struct Report {
        Handle grab;
        bool isPress;

        bool operator==(const Report&) const = default;
    };

    // How to answer the event: AllowEvents and whether to release the keyboard after it.
    enum class Answer {
        none, // the event was not frozen
        replay, // ReplayKeyboard: the event goes on as if we had no grab
        step, // SyncKeyboard: swallowed, and the next event comes to us frozen
    };
    struct Decision {
        Answer answer = Answer::none;
        std::optional<Report> report;

        bool operator==(const Decision&) const = default;
    };

    // Whether a stroke of that X keycode and direction is one we posted; asked only of frozen
    // events, since a yes consumes the note.
    using IsOurs = std::function<bool(std::uint8_t keycode, bool isPress)>;

    // One X key of a grab and the X mask it compares with the relevant bits of an event's state.
    struct Key {
        std::uint8_t keycode;
        std::uint16_t modifiers;
        bool operator==(const Key&) const = default;
    };

    // A grab on each of its keys (a shortcut's symbol may stand on several); adding a grab again
    // replaces its keys.
    void add(Handle grab, std::vector<Key> keys, Mode mode);
    // True when the grab's key was held: the caller releases the keyboard.
    bool remove(Handle grab);

    // `relevantState`: the event's state masked to the bits grabs compare (locks left out).
    Decision route(bool isPress, std::uint8_t keycode, std::uint16_t relevantState, const IsOurs& isOurs);

private:
    struct Grab {
        std::vector<Key> keys;
        Mode mode;
    };
    struct Hold {
        Handle grab;
        std::uint8_t keycode;
        Mode mode;
    };

    Decision routeWhileIntercepting(bool isPress, std::uint8_t keycode, const IsOurs& isOurs);

    std::map<Handle, Grab> grabs_;
    std::optional<Hold> hold_;
};

} // namespace tavlo
