// The fixed table from the design's virtual key codes to Linux evdev key codes.
//
// Key combinations, shortcuts and layouts are stored in the design's virtual key codes, which
// name physical key positions (9 is the key labelled V on a US keyboard). evdev codes name the
// same positions on Linux; an X keycode is the evdev code plus 8. The Command key and the
// Control key both stand on Ctrl, the desktop's primary modifier.
#pragma once

#include <cstdint>
#include <optional>

namespace tavlo {

class XkbKeyCodes {
public:
    // The evdev code of the key at that position; none for keys Linux keyboards lack.
    static std::optional<std::uint32_t> evdevCode(std::uint32_t virtualKeyCode);
    static std::uint32_t xKeycode(std::uint32_t evdevCode) { return evdevCode + 8; }

    static constexpr std::uint32_t leftControl = 29;
    static constexpr std::uint32_t leftShift = 42;
    static constexpr std::uint32_t leftAlt = 56;
    static constexpr std::uint32_t leftSuper = 125;
};

} // namespace tavlo
