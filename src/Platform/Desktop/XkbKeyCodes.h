// The fixed table from the design's virtual key codes to Linux evdev key codes, and the one table
// of modifier keys that grabs, the keystroke synthesiser and shortcut recorders share.
//
// Key combinations, shortcuts and layouts are stored in the design's virtual key codes, which
// name physical key positions (9 is the key labelled V on a US keyboard). evdev codes name the
// same positions on Linux; an X keycode is the evdev code plus 8. A shortcut on a character key
// stands for the symbol its position carries on the US layout and is pressed wherever the layout
// in effect types it (ShortcutKeys). The design's modifier bits stand
// on these keys: command on Ctrl (the desktop's primary modifier), control on Super, option on
// Alt, shift on Shift. Command and control never share a key: the design's Control-Command
// shortcuts would otherwise take the desktop's own Ctrl+C and Ctrl+V. The Control key positions
// of the table are therefore the Super keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavlo {

class XkbKeyCodes {
public:
    // One design modifier bit (command 256, shift 512, option 2048, control 4096) and its key.
    struct ModifierKey {
        std::uint32_t designBit;
        std::uint32_t evdevCode;
    };

    static constexpr std::uint32_t leftControl = 29;
    static constexpr std::uint32_t leftShift = 42;
    static constexpr std::uint32_t leftAlt = 56;
    static constexpr std::uint32_t leftSuper = 125;

    // In the order a stroke presses them.
    static constexpr std::array<ModifierKey, 4> modifiers{{
        {0x100, leftControl},
        {0x1000, leftSuper},
        {0x200, leftShift},
        {0x800, leftAlt},
    }};

    // The evdev code of the key at that position; none for keys Linux keyboards lack.
    static std::optional<std::uint32_t> evdevCode(std::uint32_t virtualKeyCode);
    // The position of an evdev key; none for keys outside the table.
    static std::optional<std::uint32_t> virtualKeyCode(std::uint32_t evdevCode);
    static std::uint32_t xKeycode(std::uint32_t evdevCode) { return evdevCode + 8; }

    // The keys of the design modifier bits set in `designModifiers`, in pressing order; other bits
    // are ignored.
    static std::vector<std::uint32_t> modifierKeys(std::uint32_t designModifiers);
};

} // namespace tavlo
