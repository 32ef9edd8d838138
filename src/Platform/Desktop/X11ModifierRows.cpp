#include "Platform/Desktop/X11ModifierRows.h"

namespace tavlo {

std::map<std::uint32_t, int> modifierRows(xcb_get_modifier_mapping_reply_t& mapping)
{
    constexpr int rowCount = 8;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(&mapping);
    const int perRow = mapping.keycodes_per_modifier;
    std::map<std::uint32_t, int> rows;
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < perRow; ++column) {
            const xcb_keycode_t keycode = keycodes[row * perRow + column];
            if (keycode >= 8) // X keycodes are evdev codes plus 8
                rows.emplace(keycode - 8u, row);
        }
    }
    return rows;
}

} // namespace tavlo
