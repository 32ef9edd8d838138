// Every keyboard shortcut of the panel and every global and item shortcut the user has set, as
// grouped rows for the in-panel shortcut sheet, its keyboard navigation and the cheatsheet window.
//
// The arrows that move along the clips are the layout's: ↓ and ↑ in the palette, → and ← in the
// shelf (mirrored for a right-to-left locale).
//
// The panel's rows are those of the key map's shortcut table (PanelShortcuts.h), which the key map
// and the keycaps read too. Keys are written as this desktop spells them ("Ctrl+Shift+T", "Page
// Up", "Super+Ctrl+1…9"): the fixed keys as the key map reads them (PanelKeyChords), so a Super
// chord shows Ctrl where the panel reads it from Ctrl; the keys of rebindable commands, of global
// shortcuts and of item shortcuts by the user's bindings (AppModel::keyName).
//
// Main thread only. Everything is read anew on every call, worded in the locale given: the quick-paste
// modifier, the command and global bindings, the item bindings, chains, snippets, pinboards and
// the panel's results.
#pragma once

#include "TavloPanelUI/Keys/PanelShortcuts.h"
#include "TavloSettings/CommandID.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class HotkeyAction;
class Locale;
class PanelController;
class PanelKeyMap;

namespace ShortcutSheet {

struct Row {
    std::string group;
    std::string title;
    // Each key text is drawn as one keycap, in order.
    std::vector<std::string> keys;
    // The rebindable commands whose current keys lead `keys`; empty where the keys are fixed.
    std::vector<CommandID> commands;
    using KeyJoin = PanelShortcut::KeyJoin;
    KeyJoin keyJoin = KeyJoin::alternatives;

    // The group immediately followed by the title; two item rows may share it.
    std::string id() const { return group + title; }
    bool operator==(const Row&) const = default;
};

// The fixed rows of the five panel groups, then the global shortcuts, then the item shortcuts in
// the locale's order of their titles; only the rows that pass `filterText`.
std::vector<Row> rows(std::string_view filterText, const PanelController& controller, const Locale& locale);

// A key combination as the keyboard layout in use names it.
using BindingNames = std::function<std::string(const KeyCombo&)>;

// The titled rows of the key map's table: a rebindable command's keys by the map's bindings, named
// by `keyName`, then the listed fixed keys as the map reads them, the arrows along the list those
// of the shelf or the palette.
std::vector<Row> fixedRows(const PanelKeyMap& map, const BindingNames& keyName, bool isShelf, const Locale& locale);

// The rows whose title passes ActionCatalog::matches, or one of whose keys contains the filter
// as written; spaces and tabs around the filter are ignored, and a blank filter keeps every row.
std::vector<Row> filter(std::vector<Row> rows, std::string_view filterText);

// The title of an item shortcut's row; none for actions that are no item, and for a snippet,
// pinboard or chain that no longer exists.
std::optional<std::string> itemTitle(const HotkeyAction& action, const PanelController& controller, const Locale& locale);

} // namespace ShortcutSheet
} // namespace tavlo
