// The panel's fixed shortcuts, one row each: the shortcut sheet's group and title, the default
// keys and the command each key performs. The key map reads its fixed chords here, the shortcut
// sheet its rows and keys, and the keycaps name a command by the key map's first chord for it, so
// a changed default moves the key, its row on the sheet and its keycap together.
//
// A row's keys are listed in the sheet's order. The keys of its rebindable commands lead it: the
// user's bindings stand in for them (TavloSettings holds their defaults), so they carry no command
// here. So do the keys whose meaning the layout, the reading direction or the quick-paste setting
// decides (the arrows along the list, Left and Right in the shelf, the digit chords): the key map
// works those out itself and the table names them by their kind. A row without a title is read by
// the key map alone; a key not `listed` is an alternative the sheet leaves out (Super+J beside
// Super+N).
#pragma once

#include "TavloPanelUI/Controller/PanelCommand.h"
#include "TavloPanelUI/Keys/PanelKeyPress.h"
#include "TavloSettings/CommandID.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class Locale;

struct PanelShortcutKey {
    enum class Kind {
        chord, // the key with the modifiers
        alongList, // the arrow that moves along the clips in the layout in use, with the modifiers
        digits, // the modifiers with the digits 1 to 9, one cap
        held, // the modifiers alone, held down
        functionF6, // F6 with the modifiers
        quickPaste, // the quick-paste modifier and `modifiers` with the digits 1 to 9
        quickCode, // the quick-paste modifier with 0
    };
    Kind kind = Kind::chord;
    PanelKeyPress::Key key{};
    PanelKeyPress::Modifiers modifiers{};
    // `alongList`: towards the later clips.
    bool forward = false;
    // `held` and `functionF6`, which no panel chord reads: the modifiers as stored shortcuts write them.
    KeyCombo::Modifiers stored{};
    // `chord`: the command the key map reads the chord as; none where a binding or the context decides.
    std::optional<PanelCommand> command;
    bool listed = true;
    // The character the sheet draws for the key where it differs from the key's own ("−" for "-").
    std::string_view drawnAs;

    bool operator==(const PanelShortcutKey&) const = default;
};

struct PanelShortcut {
    using Text = std::string (*)(const Locale&);
    // How the keys read together: each one does what the title says, or they come in pairs that
    // do the halves of a title such as "First / last clip", in that order.
    enum class KeyJoin { alternatives, pairs };

    // Both none for a shortcut the sheet does not list.
    Text group = nullptr;
    Text title = nullptr;
    std::vector<PanelShortcutKey> keys;
    // The rebindable commands whose bindings stand in for the first keys, in order.
    std::vector<CommandID> commands;
    KeyJoin joins = KeyJoin::alternatives;

    bool operator==(const PanelShortcut&) const = default;
};

using PanelShortcutTable = std::vector<PanelShortcut>;

namespace PanelShortcuts {

// The table the panel ships with, made once.
const std::shared_ptr<const PanelShortcutTable>& builtIn();

} // namespace PanelShortcuts
} // namespace tavlo
