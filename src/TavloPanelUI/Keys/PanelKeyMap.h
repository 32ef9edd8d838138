// Resolves a panel key press to at most one command, in three tiers: guard rules that leave
// editing keys to the query field, then the user's rebindable bindings, then the fixed built-in
// map. A pure value: the controller builds one from the preferences for every press.
#pragma once

#include "TavloPanelUI/Controller/PanelCommand.h"
#include "TavloPanelUI/Keys/PanelKeyPress.h"
#include "TavloSettings/CommandID.h"
#include "TavloSettings/QuickPasteModifier.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

class Preferences;

class PanelKeyMap {
public:
    struct Context {
        bool isShelf = false;
        bool isQueryEmpty = true;
        bool hasQueryTextSelection = false;
        bool isRightToLeft = false;

        bool operator==(const Context&) const = default;
    };

    CommandBindings bindings = defaultCommandBindings();
    QuickPasteModifier quickPasteModifier = QuickPasteModifier::command;

    static PanelKeyMap fromPreferences(const Preferences& preferences);

    // None when the key map has no use for the press: the focused control then has the key.
    std::optional<PanelCommand> command(const PanelKeyPress& press, Context context) const;
    std::optional<PanelCommand> builtInCommand(const PanelKeyPress& press, Context context) const;

    // Every key the built-in map reads: the special keys, the top-row digits, then the characters
    // of its chord table in the table's order.
    static const std::vector<PanelKeyPress::Key>& builtInKeys();

    bool operator==(const PanelKeyMap&) const = default;
};

// A binding's modifier mask in the panel's bits; bits of no modifier are dropped.
PanelKeyPress::Modifiers panelModifiers(KeyCombo::Modifiers mask);
// The quick-paste modifier's bit, command 1 or control 4.
PanelKeyPress::Modifiers panelModifiers(QuickPasteModifier modifier);
// The word of the key the quick-paste chords are read from: "Ctrl" for command; "Super" for
// control, whose digit chords stay on Super because the overlays bind Ctrl with digits.
std::string_view symbol(QuickPasteModifier modifier);

} // namespace tavlo

template <> struct std::hash<tavlo::PanelKeyMap::Context> {
    std::size_t operator()(const tavlo::PanelKeyMap::Context& context) const noexcept
    {
        return (context.isShelf ? 1U : 0U) | (context.isQueryEmpty ? 2U : 0U) | (context.hasQueryTextSelection ? 4U : 0U)
            | (context.isRightToLeft ? 8U : 0U);
    }
};
