// Synthetic key events as Wayland's keyboards take them: evdev key strokes with the modifier keys
// they are pressed with, and the text of the events that type text (on their key-down only).
// Throws SynthesisError(eventCreationFailed) for a key with no evdev code, before anything is
// posted, so a bad event posts nothing.
#pragma once

#include "TavloSystem/KeyEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

struct EvdevStrokes {
    struct Key {
        std::uint32_t evdevKey = 0;
        bool isDown = true;
        std::vector<std::uint32_t> modifierKeys;
    };

    std::vector<Key> keys;
    std::u32string text;

    static EvdevStrokes translated(const std::vector<KeyEvent>& events);

    // The keys as the key actions of a keyboard, which carry the same three fields.
    template <typename KeyAction> std::vector<KeyAction> keysAs() const
    {
        std::vector<KeyAction> actions;
        actions.reserve(keys.size());
        for (const Key& key : keys)
            actions.push_back({key.evdevKey, key.isDown, key.modifierKeys});
        return actions;
    }
};

} // namespace tavlo
