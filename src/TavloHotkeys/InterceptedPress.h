// A press of one of the paste keys while the queue intercepts them: which key, and the window that
// was in front when it came, so that what is pasted for it, and how, follows the window the user
// pressed it in, however late the delivery comes.
#pragma once

#include "TavloDomain/KeyCombo.h"

#include <cstdint>
#include <optional>

namespace tavlo {

struct InterceptedPress {
    KeyCombo key;
    // The window manager's active window at the press; none when it named none or the desktop
    // cannot tell.
    std::optional<std::uint32_t> frontWindow;

    bool operator==(const InterceptedPress&) const = default;
};

} // namespace tavlo
