// The tables of the Lifts' fixed keys.
#include "TavloPanelUI/Lifts/LiftKeys.h"

namespace tavlo::LiftKeys {
namespace {

using Key = PanelKeyPress::Key;
using KeyCase = Key::Case;
using Mods = PanelKeyPress::Modifiers;

// Modifiers left out mean none held, and Chord::matches compares them exactly: plain Enter does
// not match while Ctrl is down.
Chord liftKey(KeyCase key, Mods modifiers = {})
{
    return {Key(key), modifiers};
}

// The modifiers have no default here, so no table can bind a bare letter by leaving them out.
Chord liftCharacter(std::string_view character, Mods modifiers)
{
    return {Key::characterKey(character), modifiers};
}

} // namespace

// LiftLayer picks modal or in-place focus from this. A new Lift case counts as in place until it
// is added here.
bool takesEveryKey(PanelLift::Case lift)
{
    return lift == PanelLift::Case::transform || lift == PanelLift::Case::merge || lift == PanelLift::Case::split;
}

const Table<Edit>& edit()
{
    // Built on the first call and kept until the program ends, so the references that chord()
    // returns into a table stay valid.
    static const Table<Edit> table{
        {liftKey(KeyCase::escape), Edit::close},
        {liftKey(KeyCase::returnKey, Mods::ctrl), Edit::saveAndPaste},
        {liftCharacter("s", Mods::ctrl), Edit::save},
    };
    return table;
}

const Table<Transform>& transform()
{
    static const Table<Transform> table{
        {liftKey(KeyCase::escape), Transform::close},
        {liftKey(KeyCase::returnKey), Transform::paste},
        {liftKey(KeyCase::backspace, Mods::ctrl), Transform::removeLastStep},
        {liftCharacter("t", Mods::ctrl), Transform::addTransform},
        {liftCharacter("s", Mods::ctrl), Transform::saveAsNewClip},
    };
    return table;
}

const Table<Merge>& merge()
{
    // Up moves the highlight and Alt+Up the part. Since modifiers must match exactly and no chord
    // appears twice, the order of the entries does not matter.
    static const Table<Merge> table{
        {liftKey(KeyCase::returnKey), Merge::paste},
        {liftCharacter("s", Mods::ctrl), Merge::save},
        {liftCharacter("c", Mods::ctrl), Merge::copy},
        {liftCharacter("u", Mods::ctrl), Merge::enqueue},
        {liftKey(KeyCase::tab), Merge::nextSeparator},
        {liftKey(KeyCase::tab, Mods::shift), Merge::previousSeparator},
        {liftKey(KeyCase::escape), Merge::close},
        {liftKey(KeyCase::backspace, Mods::ctrl), Merge::removePart},
        {liftKey(KeyCase::up, Mods::alt), Merge::movePartUp},
        {liftKey(KeyCase::down, Mods::alt), Merge::movePartDown},
        {liftKey(KeyCase::up), Merge::highlightPrevious},
        {liftKey(KeyCase::down), Merge::highlightNext},
    };
    return table;
}

// Each Split action needs a row here, since asking for the keycap of one without a row fails the
// assert in chord().
const Table<Split>& split()
{
    static const Table<Split> table{
        {liftKey(KeyCase::returnKey), Split::loadQueue}, {liftCharacter("s", Mods::ctrl), Split::saveAsClips},
        {liftKey(KeyCase::tab), Split::nextRule},        {liftKey(KeyCase::tab, Mods::shift), Split::previousRule},
        {liftKey(KeyCase::escape), Split::close},
    };
    return table;
}

// Tags needs Ctrl and Shift together; Ctrl+T alone matches nothing in this table.
const Table<Info>& info()
{
    static const Table<Info> table{
        {liftKey(KeyCase::escape), Info::done},
        {liftCharacter("b", Mods::ctrl), Info::pinboards},
        {liftCharacter("t", Mods::ctrl | Mods::shift), Info::tags},
    };
    return table;
}

} // namespace tavlo::LiftKeys
