// The fixed keys of the Lifts, one table per Lift. The controller reads a press through its Lift's
// table and the Lift's footer names each button's key from the same table, so a hint never names a
// key that does something else. The footer spells the keys through PanelKeycaps::chord.
//
// The Preview Lift has no table: its footer buttons are the panel's own commands, whose keys come
// from the key map, and the Fill In Lift leaves every key but Esc to its form.
#pragma once

#include "TavloAppCore/PanelLift.h"
#include "TavloPanelUI/Keys/PanelKeyPress.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::LiftKeys {

struct Chord {
    PanelKeyPress::Key key;
    PanelKeyPress::Modifiers modifiers;

    bool matches(const PanelKeyPress& press) const { return press.key == key && press.modifiers == modifiers; }
};

template <typename Action> struct Entry {
    Chord chord;
    Action action;
};

template <typename Action> using Table = std::vector<Entry<Action>>;

enum class Edit { close, saveAndPaste, save };
enum class Transform { close, paste, removeLastStep, addTransform, saveAsNewClip };
enum class Merge {
    paste,
    save,
    copy,
    enqueue,
    nextSeparator,
    previousSeparator,
    close,
    removePart,
    movePartUp,
    movePartDown,
    highlightPrevious,
    highlightNext
};
enum class Split { loadQueue, saveAsClips, nextRule, previousRule, close };
enum class Info { done, pinboards, tags };

// The Lifts that take every key while open and hold no field of their own: Transform, Merge and
// Split. They are presented over the panel, entered at their primary button (LiftLayer.h).
bool takesEveryKey(PanelLift::Case lift);

const Table<Edit>& edit();
const Table<Transform>& transform();
const Table<Merge>& merge();
const Table<Split>& split();
const Table<Info>& info();

// The action of the first entry the press matches.
template <typename Action> std::optional<Action> action(const Table<Action>& table, const PanelKeyPress& press)
{
    const auto found = std::ranges::find_if(table, [&](const Entry<Action>& entry) { return entry.chord.matches(press); });
    return found == table.end() ? std::nullopt : std::optional(found->action);
}

// The first chord of an action; every action of a table has one.
template <typename Action> const Chord& chord(const Table<Action>& table, Action action)
{
    const auto found = std::ranges::find(table, action, &Entry<Action>::action);
    assert(found != table.end());
    return found->chord;
}

// The keycap of an action's chord, as the footer shows it.
template <typename Action> std::string keycap(const Table<Action>& table, Action action, const PanelKeycaps& keycaps)
{
    const Chord& found = chord(table, action);
    return keycaps.chord(found.key, found.modifiers);
}

} // namespace tavlo::LiftKeys
