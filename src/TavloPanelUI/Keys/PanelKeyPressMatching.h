// Exact matches of a panel key press, for the key handlers that read fixed keys: the key and
// exactly these modifiers, no others held.
#pragma once

#include "TavloPanelUI/Keys/PanelKeyPress.h"

#include <string_view>

namespace tavlo {

inline bool is(const PanelKeyPress& press, PanelKeyPress::Key::Case key, PanelKeyPress::Modifiers modifiers = {})
{
    return press.key.keyCase == key && press.modifiers == modifiers;
}

inline bool isCharacter(const PanelKeyPress& press, std::string_view character, PanelKeyPress::Modifiers modifiers)
{
    return press.key.keyCase == PanelKeyPress::Key::Case::character && press.key.character == character && press.modifiers == modifiers;
}

} // namespace tavlo
