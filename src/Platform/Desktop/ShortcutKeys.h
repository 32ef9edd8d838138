// Which keys a user presses for a stored shortcut in the keymap in effect, and which shortcut a
// press stands for.
//
// Shortcuts are stored by the design's key positions (XkbKeyCodes), and a character key's
// position names the symbol it carries on the US layout: 9 is "v". A shortcut is pressed on the
// key that types its symbol in the keymap in effect, as the desktop's own shortcuts are, so
// Ctrl+Alt+V sits on Dvorak's V key and not on the key where QWERTY has V. Every key of the group
// in effect that types the symbol counts, with Shift added where the symbol stands on the key's
// Shift level (AZERTY's "2" is Shift with the "é" key); when the group has none, the first other
// group that has one serves (the "v" of a US group beside a Russian one). The key at the position
// itself serves as well when what it types is no symbol of the US layout (AZERTY's é: Ctrl+2
// fires with the é key and with Shift and the é key). A symbol that no key of the keymap types
// leaves the shortcut at its position (`Basis::position`), which the user is told. Keys that type
// no character (Enter, F5, arrows, the keypad) never move.
//
// Plain functions over keymaps; the US keymap is compiled once, on first use, from the installed
// xkeyboard-config. Any thread.
#pragma once

#include "Platform/Desktop/XkbKeymap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class ShortcutKeys {
public:
    ShortcutKeys() = delete;

    enum class Basis {
        fixed, // a key that types no character: the same key on every layout
        symbol, // on the keys that type the symbol
        position, // the symbol is on no key of the keymap: the key at the stored position
    };
    struct Key {
        std::uint32_t evdevCode;
        bool addsShift;
        bool operator==(const Key&) const = default;
    };
    struct Placement {
        Basis basis;
        // Never empty.
        std::vector<Key> keys;
        // The symbol a character key stands for (an X keysym); 0 for `fixed`.
        std::uint32_t keysym = 0;
        bool operator==(const Placement&) const = default;
    };

    // The keys of a stored key position in the keymap with `group` in effect; none for a position
    // Linux keyboards lack.
    static std::optional<Placement> place(std::uint32_t virtualKeyCode, const XkbKeymap& keymap, std::uint32_t group);

    // The keysym a character key's position carries on the US layout; none for other keys.
    static std::optional<std::uint32_t> symbolOf(std::uint32_t virtualKeyCode);

    // The stored form of a press: the key at `evdevCode` pressed in `group`, Shift held or not.
    // The press stands for the position whose US symbol it types: with Shift, the symbol of the
    // key's Shift level when the US layout types that unshifted (AZERTY's Shift with "é" is "2",
    // and Shift is then the layout's, not the shortcut's); else the unshifted symbol. A press whose
    // symbol the US layout lacks keeps its own position. None for a key outside the key table.
    struct StoredKey {
        std::uint32_t virtualKeyCode;
        bool dropsShift;
        bool operator==(const StoredKey&) const = default;
    };
    static std::optional<StoredKey> stored(std::uint32_t evdevCode, bool shiftHeld, const XkbKeymap& keymap, std::uint32_t group);
    // The stored position of a keysym: where the US layout types it unshifted, else with Shift
    // (`dropsShift` false: the Shift it needs is part of the combination); none when the US
    // layout has no such key.
    struct SymbolPosition {
        std::uint32_t virtualKeyCode;
        bool needsShift;
        bool operator==(const SymbolPosition&) const = default;
    };
    static std::optional<SymbolPosition> positionOf(std::uint32_t keysym);

    // The character a keysym types, in UTF-8; empty for none.
    static std::string symbolText(std::uint32_t keysym);
};

} // namespace tavlo
