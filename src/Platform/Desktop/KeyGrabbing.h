// System-wide key grabs: the desktop's side of global shortcuts and of the interception of the
// paste key.
//
// A grab takes one key combination (a design virtual key code and design modifier bits, command
// on Ctrl as XkbKeyCodes says) from every other application. A shortcut grab reports the first
// press of its combination and the release of its key; the keys typed while it is held go to
// nobody. An interception grab holds the keyboard only for the moment it takes to decide: a
// stroke the program posted itself passes on to the focused window, a press of the user's is
// reported and swallowed, and so are its auto-repeats (unreported) until its key comes up. Such a
// press names the window that was in front when it came, read while the keyboard still waited at
// it, so a paste made for it later goes where the user meant.
//
// Reports come on a thread of the implementation's and must not block it. Calls may come from
// any thread; each blocks for at most a round trip to the display server. The X11 implementation
// is X11KeyGrabber; tests use a fake.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace tavlo {

class KeyGrabbing {
public:
    using Handle = std::uint64_t;

    enum class Mode { shortcut, interception };
    enum class Outcome {
        granted,
        taken, // another application holds the combination
        noSuchKey, // no key of this desktop stands at that position
        unavailable, // the display server cannot be reached
    };
    struct Result {
        Outcome outcome;
        Handle handle = 0; // set when granted
    };

    // One reported stroke of a grabbed combination, with the modifiers it carried.
    struct Stroke {
        Handle grab;
        bool isPress;
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        // For a press of an interception grab: the window manager's active window at the press;
        // none when it named none.
        std::optional<std::uint32_t> frontWindow = std::nullopt;
    };

    struct Listener {
        std::function<void(const Stroke&)> onStroke;
        // The grab could not be taken again after the keyboard changed; it stays lost until
        // ungrabbed. `outcome` says why.
        std::function<void(Handle grab, Outcome outcome)> onLost;
    };

    virtual ~KeyGrabbing() = default;

    // Set once, before the first grab.
    virtual void setListener(Listener listener) = 0;
    // The caller never grabs one combination twice.
    virtual Result grab(std::uint32_t keyCode, std::uint32_t modifiers, Mode mode) = 0;
    // Ends the grab; a grab whose key is held ends its hold too, so that keys posted next reach
    // the focused window. An unknown handle is ignored.
    virtual void ungrab(Handle grab) = 0;
};

} // namespace tavlo
