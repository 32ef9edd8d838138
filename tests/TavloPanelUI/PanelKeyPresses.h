// Presses for the key map's tests, named by the keys the user holds.
#pragma once

#include "TavloPanelUI/Keys/PanelKeyPress.h"

namespace tavlo::testing {

using Key = PanelKeyPress::Key;
using KeyCase = Key::Case;
using Mods = PanelKeyPress::Modifiers;

inline constexpr Mods noModifier{};
inline constexpr Mods ctrlKey = Mods::ctrl;
inline constexpr Mods altKey = Mods::alt;
inline constexpr Mods superKey = Mods::super;
inline constexpr Mods shiftKey = Mods::shift;

// The press of a key at its place in the fixed tables, typing nothing.
inline PanelKeyPress pressed(Key key, Mods modifiers)
{
    return PanelKeyPress{key, modifiers, PanelKeyCodes::keyCode(key).value_or(PanelKeyPress::unknownKeyCode), std::nullopt};
}

} // namespace tavlo::testing
