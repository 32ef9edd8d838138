// Where the next paste from the panel goes: pasted into the target, only copied for it (copy-only
// mode or no keystroke permission), only copied because of secure keyboard entry, only copied
// because the paste keystroke cannot reach the window in front on this desktop (its application
// named where the desktop tells), or copied with no target at all.
#pragma once

#include "TavloDomain/AppIdentity.h"

#include <optional>

namespace tavlo {

struct PanelDestination {
    enum class Case { paste, copyOnly, secureInput, outOfReach, copy };

    Case destinationCase;
    // None only for `copy`, `outOfReach`, and a window in front that names no application.
    std::optional<AppIdentity> target;

    bool operator==(const PanelDestination&) const = default;
};

} // namespace tavlo
