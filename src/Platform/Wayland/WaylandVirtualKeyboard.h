// Keystrokes into the Wayland compositor's input stream through zwp_virtual_keyboard_manager_v1,
// on a keymap of our own.
//
// The keyboard carries its own keymap, handed to the compositor again before every post (a
// compositor may replace it with the user's layout), so the keys we send mean what we meant
// whatever layout the user types with: the US layout of evdev keycodes, on which the design's key positions, the
// modifier keys of XkbKeyCodes and every printable ASCII character have a key. Each key we press
// carries exactly the modifiers given with it: the modifier state the compositor forwards is our
// keyboard's, and the keys the user holds on the real keyboard do not reach it. Typed text is
// limited to the characters the keymap types (with Shift where needed), Return and Tab.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class WaylandClient;

class WaylandVirtualKeyboard {
public:
    // One key going down or up; the modifier keys (evdev codes) it is pressed with.
    struct KeyAction {
        std::uint32_t evdevKey = 0;
        bool isDown = true;
        std::vector<std::uint32_t> modifierKeys;
    };

    // Connects to `displayName` ($WAYLAND_DISPLAY when empty) and makes the keyboard. Throws
    // WaylandError when no compositor answers or it offers no virtual keyboard.
    explicit WaylandVirtualKeyboard(const std::string& displayName);
    ~WaylandVirtualKeyboard();
    WaylandVirtualKeyboard(const WaylandVirtualKeyboard&) = delete;
    WaylandVirtualKeyboard& operator=(const WaylandVirtualKeyboard&) = delete;

    // Whether every character of `text` has a key on our keymap.
    bool canType(const std::u32string& text) const;
    // The keymap we uploaded, in the XKB text format: the keys we post are looked up in it, not in
    // the layout the user types with.
    const std::string& keymapText() const;

    // Posts the actions in order and waits until the compositor has them. Throws WaylandError when
    // the compositor is gone or a character cannot be typed (then nothing is posted).
    void post(const std::vector<KeyAction>& actions);
    void type(const std::u32string& text);

    // The implementation's own.
    struct Keyboard;

private:
    std::unique_ptr<WaylandClient> client_;
    std::unique_ptr<Keyboard> keyboard_;
    std::string keymapText_;
};

} // namespace tavlo
