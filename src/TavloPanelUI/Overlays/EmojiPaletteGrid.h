// The character palette of this desktop as the pinboard editor shows it in a popover under its
// emoji field, one that leaves the keyboard with the field: a
// scrolling grid of every character that shows as an emoji by default (Unicode's
// Emoji_Presentation, skin tones and flag letters left out), built lazily as it scrolls. A click
// types the character into the emoji field through `choose`.
#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <string>
#include <vector>

namespace tavlo {

struct EmojiPaletteGrid {
    std::function<void(const std::string&)> choose;

    // The characters, in code point order; computed once.
    static const std::vector<std::string>& characters();

    ui::View body(ui::Context& context) const;
    // The action has no equality: the grid follows every evaluation of its owner.
    bool operator==(const EmojiPaletteGrid&) const { return false; }
};

} // namespace tavlo
