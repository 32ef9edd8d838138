// The rows of the X server's modifier map, keyed by evdev code: which modifier each key sets.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <map>

namespace tavlo {

// Row 0 Shift, 1 Lock, 2 Control, 3 to 7 Mod1 to Mod5; a key in several rows keeps its first.
std::map<std::uint32_t, int> modifierRows(xcb_get_modifier_mapping_reply_t& mapping);

} // namespace tavlo
