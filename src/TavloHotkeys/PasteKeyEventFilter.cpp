/*
 * Matches a key event against the paste keys by key code and exact modifiers.
 */
#include "TavloHotkeys/PasteKeyEventFilter.h"

#include <algorithm>

namespace tavlo {

std::optional<KeyCombo> PasteKeyEventFilter::pastePress(std::uint32_t keyCode, std::uint32_t modifiers, bool isOurs) const
{
    using Modifiers = KeyCombo::Modifiers;
    if (isOurs)
        return std::nullopt;
    const Modifiers four{Modifiers::command, Modifiers::shift, Modifiers::option, Modifiers::control};
    // Masking comes before comparing, so Ctrl+V with Caps Lock on still matches, while
    // Ctrl+Shift+V matches only if listed itself.
    const KeyCombo pressed{keyCode, Modifiers(modifiers) & four};
    const auto found = std::find(pasteKeys.begin(), pasteKeys.end(), pressed);
    if (found == pasteKeys.end())
        return std::nullopt;
    return *found;
}

} // namespace tavlo
