// A pause of capture that the user asked for. A pause for a time has only `until`, a pause until an
// application quits only `untilQuitOf`, and a pause without end neither.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string>

namespace tavlo {

struct UserPause {
    std::optional<Timestamp> until; // when a timed pause ends by itself
    std::optional<std::string> untilQuitOf; // the bundle identifier whose quitting ends the pause

    bool operator==(const UserPause&) const = default;
};

} // namespace tavlo
