// One key, or one shortcut written as a short label ("Ctrl+K", "Esc"), drawn as a small raised key
// cap: the label verbatim on a card-coloured key with a hairline outline and a darker line along
// its bottom edge (no drop shadow).
//
// - `large`: a big single key at least 56 points square in the keycapLarge style; while pressed it
//   sits 2 points lower without its 2-point bottom line, the change animated with "press" (at once
//   under reduce motion).
// - `standard`: an inline key in the keycap style, as high as the key size of the text scale
//   (16 points scaled, on whole points) and at least as wide, padded 4 points each side, with a
//   one-device-pixel bottom line. A label that starts with a modifier glyph (⌃ ⌥ ⇧ ⌘) and has
//   more characters is tracked 1 point, any other 0.2.
// - `onSwatch`: the standard key whose face lets 15% of a coloured background through.
//
// The key is one accessibility element read as its label, or as the given label.
#pragma once

#include "Platform/UI/View.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct TavloKeycap {
    struct Style {
        enum class Kind { large, standard, onSwatch };
        Kind kind = Kind::standard;
        bool isPressed = false;

        static Style large(bool isPressed) { return {Kind::large, isPressed}; }
        static Style standard() { return {Kind::standard, false}; }
        static Style onSwatch() { return {Kind::onSwatch, false}; }
        bool operator==(const Style&) const = default;
    };

    std::string label;
    Style style;
    std::optional<std::string> accessibilityLabel;

    static double tracking(std::string_view label);

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloKeycap&) const = default;
};

} // namespace tavlo
