// A press or release of a registered global shortcut.
#pragma once

#include "TavloDomain/HotkeyAction.h"

namespace tavlo {

struct HotkeyEvent {
    enum class Phase { pressed, released };

    HotkeyAction action;
    Phase phase;

    bool operator==(const HotkeyEvent&) const = default;
};

} // namespace tavlo
