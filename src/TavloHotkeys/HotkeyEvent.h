// A press or release of a registered global shortcut.
#pragma once

#include "TavloDomain/HotkeyAction.h"
#include "TavloHotkeys/InterceptedPress.h"

#include <optional>

namespace tavlo {

struct HotkeyEvent {
    enum class Phase { pressed, released };

    HotkeyAction action;
    Phase phase;
    // A press in a centre that intercepts its combinations: which one, and the window in front.
    std::optional<InterceptedPress> intercepted = std::nullopt;

    bool operator==(const HotkeyEvent&) const = default;
};

} // namespace tavlo
