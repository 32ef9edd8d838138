// The strokes around a synthesised key that make it carry exactly its own modifiers, whatever
// modifier keys the user still holds.
//
// XTEST events carry no modifier flags: the focused window reads the server's current modifier
// state. A paste started by a hotkey runs while the hotkey's modifiers are still down, so a bare
// Ctrl+V would arrive as Ctrl+Alt+V, and releasing our Ctrl afterwards would lift a Ctrl the user
// still holds. The plan works from the server's key state: it presses only the wanted modifiers
// that no held key provides yet, releases for the stroke the held modifier keys the stroke must
// not carry, and afterwards undoes exactly that, pressing the user's keys again. Keys are evdev
// codes; nothing here talks to a server.
#pragma once

#include "Platform/Desktop/XTestKeyPoster.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tavlo {

// What the server says about its modifier keys at one moment.
struct KeyboardModifierState {
    // The modifier row (0 Shift, 1 Lock, 2 Control, 3 to 7 Mod1 to Mod5) of every key in the
    // server's modifier map.
    std::map<std::uint32_t, int> rowOfKey;
    // The keys of the modifier map that are down, each once.
    std::vector<std::uint32_t> heldKeys;
    // The other keys that are down, such as the key of a shortcut the user still holds.
    std::vector<std::uint32_t> otherHeldKeys;

    static constexpr int lockRow = 1;

    // Whether a held modifier key sits in a row that none of `wantedKeys` needs (a lock aside).
    bool holdsModifiersBeyond(const std::vector<std::uint32_t>& wantedKeys) const;
};

struct XTestModifierPlan {
    std::vector<XTestKeyStroke> before; // the user's extra modifiers released, then ours pressed
    std::vector<XTestKeyStroke> after; // ours released, then the user's pressed again

    // The plan for a stroke that must carry the modifiers of `wantedKeys` (one key per modifier).
    // A held key provides a wanted modifier when it sits in the same modifier row; Caps Lock, a
    // lock, is left as it is.
    static XTestModifierPlan make(const std::vector<std::uint32_t>& wantedKeys, const KeyboardModifierState& state);
};

} // namespace tavlo
