// How this desktop spells a key combination: the modifiers as the words "Super", "Ctrl", "Alt",
// "Shift", always in that order, then the key, joined by "+" ("Ctrl+Alt+V"). The words follow the
// keys XkbKeyCodes puts the design's modifier bits on (command on Ctrl, control on Super, option
// on Alt), so the text names the keys the user really presses. Keys that type no character carry
// the names Linux desktops give them ("Enter", "Esc", "Page Up", "F1"); the arrows stay arrows.
//
// One place for every shortcut text: the layout-aware display string of the keyboard service and
// the fixed texts the panel and the settings show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class DesktopKeyNames {
public:
    // The words of the design modifier bits set in `designModifiers`, joined by "+"; bits of no
    // modifier are ignored, so an empty set gives the empty text.
    static std::string modifierWords(std::uint32_t designModifiers);
    // The name of a key that types no character, by virtual key code; none for character keys and
    // codes no key has.
    static std::optional<std::string_view> specialKeyName(std::uint32_t virtualKeyCode);
    // The modifier words and the key joined by "+"; the key alone without modifiers.
    static std::string combination(std::uint32_t designModifiers, std::string_view keyName);
};

} // namespace tavlo
