// The keys the panel handles itself and the user cannot rebind, with the combinations each owns
// (modifiers must match exactly). The raw value of each case is its name.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <optional>
#include <string_view>

namespace tavlo::settingsui {

enum class FixedPanelKey {
    quickPaste, // Ctrl + digit 1 to 9
    quickPastePlain, // Ctrl + Alt + digit
    scopeJump, // Super + Ctrl + digit
    undo,
    redo,
    selectAll,
    find,
    filterTray,
    close, // Ctrl+W and Ctrl+.
    settings,
    keepOpen,
    newSnippet,
    pause,
    mark,
    pasteIntoQuery,
    cut,
    oneTimeCode, // Ctrl+0: the 0 key is no digit of the first three rows
    transforms,
    tags,
    shortcutSheet,
    switchLayout,
};

// The fixed key that owns the combination; none when the panel leaves it to the user.
std::optional<FixedPanelKey> matchingFixedPanelKey(const KeyCombo& combo);

} // namespace tavlo::settingsui

template <> struct tavlo::RawValues<tavlo::settingsui::FixedPanelKey> {
    static constexpr std::array<std::string_view, 21> texts{
        "quickPaste",  "quickPastePlain", "scopeJump", "undo",          "redo",         "selectAll", "find",           "filterTray",
        "close",       "settings",        "keepOpen",  "newSnippet",    "pause",        "mark",      "pasteIntoQuery", "cut",
        "oneTimeCode", "transforms",      "tags",      "shortcutSheet", "switchLayout",
    };
};
