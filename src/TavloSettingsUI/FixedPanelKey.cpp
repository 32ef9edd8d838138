/*
 * Decides whether a key combination belongs to the panel by comparing its key code and its whole
 * modifier mask with constant tables. The digit keys are tried first, because there nine keys
 * share one meaning and the modifiers alone pick the case. Other combinations go through a list of
 * exact pairs. No state is kept, so the answer depends on the combination alone.
 */
#include "TavloSettingsUI/FixedPanelKey.h"

#include <algorithm>

namespace tavlo::settingsui {

namespace {

constexpr std::uint32_t command = 256;
constexpr std::uint32_t shift = 512;
constexpr std::uint32_t option = 2048;
constexpr std::uint32_t control = 4096;

// The main row's digits 1 to 9 by position.
constexpr std::array<std::uint32_t, 9> digitKeys{18, 19, 20, 21, 23, 22, 26, 28, 25};

struct Owned {
    std::uint32_t keyCode;
    std::uint32_t modifiers;
    FixedPanelKey key;
};

// A key code and modifier pair must appear once, since the search stops at its first match; one
// case may have several pairs, as close does.
constexpr std::array<Owned, 19> table{{
    {6, command, FixedPanelKey::undo},
    {6, shift | command, FixedPanelKey::redo},
    {0, command, FixedPanelKey::selectAll},
    {3, command, FixedPanelKey::find},
    {3, shift | command, FixedPanelKey::filterTray},
    {13, command, FixedPanelKey::close},
    {47, command, FixedPanelKey::close},
    {43, command, FixedPanelKey::settings},
    {37, command, FixedPanelKey::keepOpen},
    {45, shift | command, FixedPanelKey::newSnippet},
    {35, shift | command, FixedPanelKey::pause},
    {46, command, FixedPanelKey::mark},
    {9, command, FixedPanelKey::pasteIntoQuery},
    {7, command, FixedPanelKey::cut},
    {29, command, FixedPanelKey::oneTimeCode},
    {17, command, FixedPanelKey::transforms},
    {17, shift | command, FixedPanelKey::tags},
    {44, command, FixedPanelKey::shortcutSheet},
    {37, option | command, FixedPanelKey::switchLayout},
}};

} // namespace

std::optional<FixedPanelKey> matchingFixedPanelKey(const KeyCombo& combo)
{
    const std::uint32_t modifiers = combo.modifiers.rawValue;
    if (std::ranges::find(digitKeys, combo.keyCode) != digitKeys.end()) {
        if (modifiers == command)
            return FixedPanelKey::quickPaste;
        if (modifiers == (option | command))
            return FixedPanelKey::quickPastePlain;
        if (modifiers == (control | command))
            return FixedPanelKey::scopeJump;
    }
    for (const Owned& owned : table) {
        // Equality rather than a bit test keeps neighbours apart: key 6 with 256 is undo, with 768
        // (512 + 256) redo.
        if (owned.keyCode == combo.keyCode && owned.modifiers == modifiers)
            return owned.key;
    }
    return std::nullopt;
}

} // namespace tavlo::settingsui
