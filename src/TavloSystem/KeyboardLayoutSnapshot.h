// The keyboard layout in use, as read from the display server: an identifier, the keymap in
// text form, and the layout group in effect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

struct KeyboardLayoutSnapshot {
    std::string id; // the name of the layout group in effect
    std::vector<std::uint8_t> layoutData; // the keymap, in the XKB text format
    std::uint32_t keyboardType = 0; // the layout group in effect

    bool operator==(const KeyboardLayoutSnapshot&) const = default;
};

} // namespace tavlo
