// The tables of the Lifts' fixed keys.
#include "TavloPanelUI/Lifts/LiftKeys.h"

namespace tavlo::LiftKeys {
namespace {

using Key = PanelKeyPress::Key;
using KeyCase = Key::Case;
using Mods = PanelKeyPress::Modifiers;

Chord liftKey(KeyCase key, Mods modifiers = {})
{
    return {Key(key), modifiers};
}

Chord liftCharacter(std::string_view character, Mods modifiers)
{
    return {Key::characterKey(character), modifiers};
}

} // namespace

bool takesEveryKey(PanelLift::Case lift)
{
    return lift == PanelLift::Case::transform || lift == PanelLift::Case::merge || lift == PanelLift::Case::split;
}

const Table<Edit>& edit()
{
    static const Table<Edit> table{
        {liftKey(KeyCase::escape), Edit::close},
        {liftKey(KeyCase::returnKey, Mods::command), Edit::saveAndPaste},
        {liftCharacter("s", Mods::command), Edit::save},
    };
    return table;
}

const Table<Transform>& transform()
{
    static const Table<Transform> table{
        {liftKey(KeyCase::escape), Transform::close},
        {liftKey(KeyCase::returnKey), Transform::paste},
        {liftKey(KeyCase::backspace, Mods::command), Transform::removeLastStep},
        {liftCharacter("t", Mods::command), Transform::addTransform},
        {liftCharacter("s", Mods::command), Transform::saveAsNewClip},
    };
    return table;
}

const Table<Merge>& merge()
{
    static const Table<Merge> table{
        {liftKey(KeyCase::returnKey), Merge::paste},
        {liftCharacter("s", Mods::command), Merge::save},
        {liftCharacter("c", Mods::command), Merge::copy},
        {liftCharacter("u", Mods::command), Merge::enqueue},
        {liftKey(KeyCase::tab), Merge::nextSeparator},
        {liftKey(KeyCase::tab, Mods::shift), Merge::previousSeparator},
        {liftKey(KeyCase::escape), Merge::close},
        {liftKey(KeyCase::backspace, Mods::command), Merge::removePart},
        {liftKey(KeyCase::up, Mods::option), Merge::movePartUp},
        {liftKey(KeyCase::down, Mods::option), Merge::movePartDown},
        {liftKey(KeyCase::up), Merge::highlightPrevious},
        {liftKey(KeyCase::down), Merge::highlightNext},
    };
    return table;
}

const Table<Split>& split()
{
    static const Table<Split> table{
        {liftKey(KeyCase::returnKey), Split::loadQueue}, {liftCharacter("s", Mods::command), Split::saveAsClips},
        {liftKey(KeyCase::tab), Split::nextRule},        {liftKey(KeyCase::tab, Mods::shift), Split::previousRule},
        {liftKey(KeyCase::escape), Split::close},
    };
    return table;
}

const Table<Info>& info()
{
    static const Table<Info> table{
        {liftKey(KeyCase::escape), Info::done},
        {liftCharacter("b", Mods::command), Info::pinboards},
        {liftCharacter("t", Mods::command | Mods::shift), Info::tags},
    };
    return table;
}

} // namespace tavlo::LiftKeys
