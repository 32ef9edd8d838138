// The names under which global hotkey bindings are stored, and the built-in bindings.
//
// An action without a target is stored under its case name ("togglePanel"); pasting the n-th
// recent clip under "pasteRecent." and n, for n from 1 to 10. No other action can be stored: a
// binding to a particular clip, snippet, pinboard, chain or transform, or to a recent position
// beyond 10, never reaches the settings. These 28 are the storable hotkey actions.
#pragma once

#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {

using HotkeyBindings = std::unordered_map<HotkeyAction, KeyCombo>;

// The stored name of the action; none for an action that cannot be stored.
std::optional<std::string> hotkeyPreferenceKey(const HotkeyAction& action);

// The storable action whose stored name is exactly `key` ("pasteRecent.01" and "pasteRecent.11"
// name none).
std::optional<HotkeyAction> hotkeyActionForPreferenceKey(std::string_view key);

// The 28 storable actions: the 18 without target in declaration order, then pasteRecent 1 to 10.
const std::vector<HotkeyAction>& storableHotkeyActions();

// The built-in global hotkeys: the panel and the four queue shortcuts.
HotkeyBindings defaultGlobalHotkeys();

} // namespace tavlo
