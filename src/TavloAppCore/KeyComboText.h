// The text of a shortcut as menus, the panel and the settings show it, whatever keyboard layout is
// active: the modifier words and the key in the desktop's spelling ("Ctrl+Shift+V"; see
// `DesktopKeyNames`), character keys by what they carry on the US layout, and "#" with the decimal
// key code for a key neither table knows.
//
// Plain functions over fixed tables; callable from any thread. A character key's US name is the
// symbol it stands for, which the user presses wherever their layout types it; the layout-aware
// form, which also names the key a symbol on no key of the layout stays on, is
// `KeyboardLayoutResolving.displayString`.
#pragma once

#include "TavloDomain/KeyCombo.h"

#include <cstdint>
#include <string>

namespace tavlo {

class KeyComboText {
public:
    KeyComboText() = delete;

    // The modifier words and the key name joined by "+": command-shift-V reads "Ctrl+Shift+V".
    static std::string string(const KeyCombo& combo);
    // The words of the set modifiers in the fixed order Super, Ctrl, Alt, Shift, joined by "+";
    // other bits are ignored and an empty set gives the empty text.
    static std::string modifierSymbols(KeyCombo::Modifiers modifiers);
    // The special key's name, else the US character of the key, else "#" and the code.
    static std::string keyName(std::uint32_t keyCode);
};

} // namespace tavlo
