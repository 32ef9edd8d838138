// One of the desktop's own key bindings, on our keys: the design's virtual key code and modifier
// bits (XkbKeyCodes.h), and the desktop's name of what it does.
//
// A binding comes written (WrittenKeyBinding: GNOME's or KDE's spelling, DesktopAccelerator.h) and
// is put on our keys as our own shortcuts are stored (ShortcutKeys): "<Super>l" is the position
// that carries l on the US layout, pressed wherever the layout in effect types l, with Shift added
// where the symbol needs it. A symbol the US layout lacks takes the key of the keymap in effect
// that types it. A binding is left out when no key types its symbol, when its key is outside the
// key table, and when it is a character key without Ctrl, Alt or Super: no desktop takes a typing
// key from every window, so such a value is not a binding of ours to refuse.
#pragma once

#include "Platform/Desktop/DesktopAccelerator.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavlo {

class XkbKeymap;

struct WrittenKeyBinding {
    DesktopAccelerator accelerator;
    // The desktop's name of the action; empty when it gives none.
    std::string action;

    bool operator==(const WrittenKeyBinding&) const = default;
};

struct DesktopKeyBinding {
    std::uint32_t keyCode = 0;
    std::uint32_t modifiers = 0;
    std::string action;

    bool operator==(const DesktopKeyBinding&) const = default;

    // The written binding on our keys, through `keymap` with `group` in effect; none as above.
    static std::optional<DesktopKeyBinding> onKeys(const WrittenKeyBinding& written, const XkbKeymap& keymap, std::uint32_t group);
};

} // namespace tavlo
