// Resolves a panel key press to at most one command, in three tiers: guard rules that leave
// editing keys to the query field, then the user's rebindable bindings, then the fixed built-in
// map: the chords of the shortcut table (PanelShortcuts.h) and, in code, the keys whose command
// the layout, the reading direction or the quick-paste modifier decides (arrows, digits).
//
// A value over a shared immutable build: the bindings resolved to presses in their order and the
// table's chords, made once per key map. `fromPreferences` hands out the same build while the
// bindings and the quick-paste modifier stay as they were, so a key press costs a comparison of
// the bindings, not a build. Callable on any thread.
#pragma once

#include "TavloPanelUI/Controller/PanelCommand.h"
#include "TavloPanelUI/Keys/PanelKeyPress.h"
#include "TavloPanelUI/Keys/PanelShortcuts.h"
#include "TavloSettings/CommandID.h"
#include "TavloSettings/QuickPasteModifier.h"

#include <memory>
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

    // The built-in table with the default bindings and quick paste on Ctrl.
    PanelKeyMap();
    PanelKeyMap(CommandBindings bindings, QuickPasteModifier quickPasteModifier,
                std::shared_ptr<const PanelShortcutTable> shortcuts = PanelShortcuts::builtIn());

    // The key map of the preferences now, over the built-in table.
    static PanelKeyMap fromPreferences(const Preferences& preferences);

    const CommandBindings& bindings() const;
    QuickPasteModifier quickPasteModifier() const;
    const PanelShortcutTable& shortcuts() const;

    // None when the key map has no use for the press: the focused control then has the key.
    std::optional<PanelCommand> command(const PanelKeyPress& press, Context context) const;
    std::optional<PanelCommand> builtInCommand(const PanelKeyPress& press, Context context) const;

    // Every key the built-in map reads: the special keys, the top-row digits, then the characters
    // of the table's chords in the table's order.
    const std::vector<PanelKeyPress::Key>& builtInKeys() const;

    // The same bindings, quick-paste modifier and table.
    bool operator==(const PanelKeyMap& other) const;

private:
    struct Build;
    explicit PanelKeyMap(std::shared_ptr<const Build> build) : build_(std::move(build)) { }

    std::shared_ptr<const Build> build_;
};

// A binding's modifier mask in the panel's bits; bits of no modifier are dropped.
PanelKeyPress::Modifiers panelModifiers(KeyCombo::Modifiers mask);
// The quick-paste modifier's bit, Ctrl or Super.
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
