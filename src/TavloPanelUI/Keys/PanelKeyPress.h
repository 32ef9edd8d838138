// A key-down of the floating panel as the key map reads it: which key, the modifiers held, the
// design's virtual key code of the physical key and the typed text.
//
// Modifiers are the view layer's bits (Ctrl, Alt, Super, Shift). Number keys of the top row are
// digits, by their position whatever the layout types there (AZERTY's "&é\"'", Czech "+ěšč");
// keypad digits are characters, so a quick-paste chord is never typed on the keypad by accident.
#pragma once

#include "Platform/UI/Input/EventModifiers.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

namespace ui {
struct KeyPress;
}

struct PanelKeyPress {
    using Modifiers = ui::EventModifiers;

    struct Key {
        enum class Case {
            character,
            digit,
            returnKey,
            tab,
            escape,
            backspace,
            forwardDelete,
            space,
            up,
            down,
            left,
            right,
            pageUp,
            pageDown,
            home,
            end,
        };

        Case keyCase = Case::character;
        // `character`: the key's character, lowercased and in composed form.
        std::string character;
        // `digit`: 0 to 9.
        int digit = 0;

        constexpr Key() = default;
        constexpr Key(Case plain) : keyCase(plain) { }
        static Key characterKey(std::string_view character);
        static Key digitKey(int digit);

        bool operator==(const Key&) const = default;
    };

    // The code of a key the tables of this file do not know, never 0 (0 is "a").
    static constexpr std::uint16_t unknownKeyCode = 0xFFFF;

    Key key;
    Modifiers modifiers;
    std::uint16_t keyCode = unknownKeyCode;
    std::optional<std::string> text;

    bool operator==(const PanelKeyPress&) const = default;

    // The press the view layer reported, decoded: named keys by their meaning here (Enter is
    // `returnKey`, Backspace `backspace`, Delete `forwardDelete`), the key code from the server's code
    // or, for events with none, from the key.
    static PanelKeyPress decoded(const ui::KeyPress& press);
};

// The panel's fixed key-code tables, one home for both directions.
class PanelKeyCodes {
public:
    PanelKeyCodes() = delete;

    // The key at a virtual key code: special keys, then top-row digits, then characters.
    static std::optional<PanelKeyPress::Key> key(std::uint32_t keyCode);
    // The virtual key code of a key, the tables read backwards; Return is the main Return key.
    static std::optional<std::uint16_t> keyCode(const PanelKeyPress::Key& key);
};

} // namespace tavlo

template <> struct std::hash<tavlo::PanelKeyPress> {
    std::size_t operator()(const tavlo::PanelKeyPress& press) const noexcept;
};
