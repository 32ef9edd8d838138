// A key going down in a window, as the window's key handlers see it before the focused widget:
// which key, the modifiers held (EventModifiers.h), the native key code and the typed text.
//
// Keys that are not characters are named as the desktop names them; every other key is a
// character key, named by the character it produces with no modifier but Shift, lowercased, so
// Ctrl+K is `character` "k" with command and Shift+/ is `character` "?" with shift on a US layout.
// Modifier keys alone are not presses: they change the held modifiers.
#pragma once

#include "Platform/UI/Input/EventModifiers.h"

#include <cstdint>
#include <string>

namespace tavlo::ui {

struct KeyPress {
    enum class Key {
        character,
        enter,
        tab,
        escape,
        backspace,
        delete_,
        space,
        up,
        down,
        left,
        right,
        pageUp,
        pageDown,
        home,
        end,
        // Any other key without a character (media keys, and the function keys, which `functionKey`
        // numbers): only its native code says which.
        other,
    };

    Key key = Key::other;
    // The key's character for `character` keys; empty for the others.
    std::string character;
    EventModifiers modifiers;
    // The server's code of the physical key (an X keycode: the evdev code plus 8); 0 when the
    // event came from no keyboard.
    std::uint32_t nativeKeyCode = 0;
    // What the press types, modifiers applied; empty when it types nothing or only control
    // characters (Ctrl+K, Enter, arrows). Space types " ".
    std::string text;
    // The key is on the numeric keypad.
    bool isKeypad = false;
    // F1 to F35 as 1 to 35 (a `Key::other` key); 0 for every other key. Offscreen and synthesised
    // events carry no native code, so this is the one way to tell F6 from F7 everywhere.
    int functionKey = 0;

    bool operator==(const KeyPress&) const = default;
};

} // namespace tavlo::ui
