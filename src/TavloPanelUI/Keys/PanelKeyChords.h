// Which keys the user presses for the panel's Super chords on this desktop.
//
// Desktops keep many Super chords for themselves (Super+Tab, Super+P, Super+digits), so the panel
// never sees them. A Super chord without Ctrl is therefore read from Ctrl whenever the panel binds
// nothing to Ctrl with that key and those other modifiers; otherwise it stays on Super. Keycaps
// show the chord that is actually read.
//
// Made from the key map of the moment, so a rebinding that frees or takes a Ctrl chord moves the
// Super chord with it.
#pragma once

#include "TavloPanelUI/Keys/PanelKeyMap.h"

#include <string>

namespace tavlo {

class PanelKeyChords {
public:
    explicit PanelKeyChords(PanelKeyMap map) : map_(std::move(map)) { }

    // The one context in which the map binds the most: the shelf (its horizontal keys), an empty
    // query (Delete chords) and no selection in it (Ctrl+C). Keycaps name keys in it.
    static constexpr PanelKeyMap::Context widestContext{.isShelf = true, .isQueryEmpty = true, .hasQueryTextSelection = false};

    // The press as the key map reads it: a Ctrl press that stands for a Super chord becomes that
    // chord; every other press stays as it is.
    PanelKeyPress read(const PanelKeyPress& press) const;

    // The modifiers the user holds for a chord of the key map.
    PanelKeyPress::Modifiers pressedModifiers(const PanelKeyPress::Key& key, PanelKeyPress::Modifiers design) const;
    // A chord of the key map as its keycap spells it ("Ctrl+N", "Super+P", "Ctrl+Enter").
    std::string keycapText(const PanelKeyPress::Key& key, PanelKeyPress::Modifiers design) const;
    // The key alone as a keycap names it ("K", "Enter", "↑").
    static std::string keyName(const PanelKeyPress::Key& key);

private:
    bool bindsCtrl(const PanelKeyPress& ctrlPress) const;

    PanelKeyMap map_;
};

} // namespace tavlo
