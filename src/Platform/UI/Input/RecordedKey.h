// A combination as a shortcut field records it, in the design's codes: the key's virtual code
// (XkbKeyCodes) and the modifier masks (command 256 = Ctrl, shift 512, option 2048 = Alt,
// control 4096 = Super).
#pragma once

#include <cstdint>

namespace tavlo::ui {

struct RecordedKey {
    std::uint32_t keyCode = 0;
    std::uint32_t modifiers = 0;
    bool operator==(const RecordedKey&) const = default;
};

} // namespace tavlo::ui
