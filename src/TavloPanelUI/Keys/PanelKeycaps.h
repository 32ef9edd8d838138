// The keycap of every key the panel reads, taken from the key map in effect, so that a rebinding
// shows the same key everywhere one window names it (footer hints, the actions list, the selection
// bar, Lift footers, the shortcut sheet, onboarding).
//
// A command's keycap is the first chord the key map reads as that command: the user's binding
// first (written as the layout names it, `AppModel::keyName`), then the built-in map, whose chords
// are tried with the fewest modifiers first. A chord that a guard rule, another binding or a
// rebinding has taken is skipped, so a command whose keys were all taken has no keycap and its
// hint is left out. Chords are spelled as they are pressed on this desktop (`PanelKeyChords`):
// a Super chord that the panel reads from Ctrl shows Ctrl.
//
// A value; the table of chords behind it is built once per key map and shared, so making one per
// view evaluation costs a comparison of the bindings. Callable on any thread.
#pragma once

#include "TavloPanelUI/Controller/PanelCommand.h"
#include "TavloPanelUI/Keys/PanelKeyMap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class AppModel;
class KeyNameCache;
class Preferences;
struct KeyCombo;

namespace ui {
class Context;
}

// What the keycaps are made from: the preferences' bindings and quick-paste modifier, and the
// current layout's key names (none: the fixed US names).
struct KeycapInputs {
    std::shared_ptr<Preferences> preferences;
    std::shared_ptr<KeyNameCache> keyNames;
};

class PanelKeycaps {
public:
    using BindingNames = std::function<std::string(const KeyCombo&)>;

    // The built-in key map with the default bindings, named in the fixed US form.
    PanelKeycaps();
    PanelKeycaps(PanelKeyMap map, BindingNames names);

    // The key map of the preferences now, its bindings named as the current layout names them.
    static PanelKeycaps of(const KeycapInputs& inputs);
    static PanelKeycaps of(const AppModel& app);
    // The same, and the view is evaluated again when the bindings, the quick-paste modifier or the
    // layout's key names change.
    static PanelKeycaps observing(ui::Context& context, const KeycapInputs& inputs);
    static PanelKeycaps observing(ui::Context& context, const AppModel& app);

    // The keycap of the key that performs `command` ("Ctrl+K", "Shift+Enter"); none when no key does.
    std::optional<std::string> command(const PanelCommand& command) const;
    // Two commands on one cap when their keys share the modifiers: "Alt+↑↓" for the two moves;
    // `between` stands between the keys ("…" for a digit range). None when either has no key.
    std::optional<std::string> joined(const PanelCommand& first, const PanelCommand& second, std::string_view between = {}) const;
    // A fixed chord of a Lift or an overlay, which no binding can take.
    std::string chord(const PanelKeyPress::Key& key, PanelKeyPress::Modifiers design) const;

    const PanelKeyMap& keyMap() const { return map_; }

    // A control's text followed by its keycap after a space ("Undo Ctrl+Z"), or alone without one.
    static std::string suffixed(std::string label, const std::optional<std::string>& keycap);

    struct Table;

private:
    std::optional<PanelKeyPress> pressFor(const PanelCommand& command) const;

    PanelKeyMap map_;
    BindingNames names_;
    std::shared_ptr<const Table> table_;
};

// The keycap of a panel command for the application's key map now; for texts outside the panel
// (onboarding) that name the panel's keys.
std::optional<std::string> panelKeycap(const AppModel& app, const PanelCommand& command);

} // namespace tavlo
