// Keys of the current keyboard layout. Neither operation fails.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/KeyCombo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavlo {

class KeyboardLayoutResolving {
public:
    virtual ~KeyboardLayoutResolving() = default;

    // The virtual key code that types the character (one user-perceived character) in the
    // current layout, or none.
    virtual Task<std::optional<std::uint32_t>> keyCode(std::string character) = 0;
    // The combination as the user sees it: the modifier words ("Super", "Ctrl", "Alt", "Shift", in
    // that order), then the name of the key pressed for it (a character key's symbol, "V"),
    // joined by "+" ("Ctrl+Alt+V").
    virtual Task<std::string> displayString(KeyCombo combo) = 0;

    // Where the user presses a stored combination in the current layout: a character key is
    // pressed on the key that types its US symbol, with Shift added where this layout needs it
    // (ShortcutKeys); a symbol on no key of the layout leaves the combination at its position.
    struct PressedCombo {
        KeyCombo combo;
        bool isSymbolMissing = false;
        bool operator==(const PressedCombo&) const = default;
    };
    // The layout's default says every key is pressed where it stands.
    virtual Task<PressedCombo> pressedCombo(KeyCombo combo);
};

inline Task<KeyboardLayoutResolving::PressedCombo> KeyboardLayoutResolving::pressedCombo(KeyCombo combo)
{
    co_return PressedCombo{combo};
}

} // namespace tavlo
