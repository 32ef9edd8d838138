// What the Shortcuts pane shows and changes, apart from its widgets: the title filter of its lists,
// the panel commands a filter leaves, the second lines of the global hotkey rows, the pass-through
// title, the filters' alternate keys, the per-item rows, the delay in milliseconds, and the writes
// of the global hotkeys and of the defaults.
#pragma once

#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloSettings/CommandID.h"
#include "TavloSettingsUI/HotkeyTitles.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {
class Duration;
class Locale;
class Preferences;
struct SettingsActions;
} // namespace tavlo

namespace tavlo::settingsui {

// The words of a list filter: folded as the settings search folds (Turkish i's, case, diacritics
// and width, without a locale), split at spaces. A title passes when every word is in its folded
// form; no words let every title pass.
std::vector<std::string> titleFilterWords(std::string_view filter);
bool passesTitleFilter(std::string_view title, const std::vector<std::string>& words);

// The panel commands whose titles pass the filter, in their fixed order.
std::vector<CommandID> filteredCommands(std::string_view filter, const Locale& locale);

// The second line of a global hotkey row; none for most actions.
std::optional<std::string> hotkeyNoteKey(const HotkeyAction& action, const std::optional<KeyCombo>& combo);

// The search key of a global hotkey row: its title key, or "settings.hotkey.pasteRecent(3)".
std::string hotkeyAnchorKey(const HotkeyAction& action);

// The title above the pass-through list, naming the panel's shortcut when it has one.
std::string passThroughTitle(const std::optional<KeyCombo>& panelShortcut, const Locale& locale);

// The fixed second combination of the two filter commands (Ctrl+Alt+→ and Ctrl+Alt+←).
std::optional<KeyCombo> alternateCombo(CommandID command);

// The combination bound to `key` in a map of bindings; none when it has no entry.
template <typename Key> std::optional<KeyCombo> bindingIn(const std::unordered_map<Key, KeyCombo>& bindings, const Key& key)
{
    const auto found = bindings.find(key);
    return found == bindings.end() ? std::nullopt : std::optional(found->second);
}

// Sets or, with none, removes the action's global hotkey and tells the shell.
void setGlobalHotkey(Preferences& preferences, const SettingsActions& actions, const HotkeyAction& action, std::optional<KeyCombo> combo);
// The command bindings and global hotkeys as shipped; nothing else changes.
void restoreShortcutDefaults(Preferences& preferences, const SettingsActions& actions);

struct PerItemRow {
    HotkeyAction action;
    KeyCombo combo;
    std::string title;
};
// The item bindings the kind shows, sorted by title as a file browser sorts names in the locale
// (numbers by value, case and width ignored).
std::vector<PerItemRow> perItemRows(const std::unordered_map<HotkeyAction, KeyCombo>& bindings, HotkeyTitles::ItemKind kind,
                                    const std::function<std::string(const HotkeyAction&)>& title, const Locale& locale);

// The peek delay's slider value; the value a slider position stores (a whole millisecond).
double delayMilliseconds(const Duration& delay);
Duration delayForSlider(double milliseconds);

} // namespace tavlo::settingsui
