// One synthetic keyboard event: a key going down or up with a set of modifier flags, or a piece
// of text to type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavlo {

struct KeyEvent {
    std::uint16_t keyCode = 0; // a virtual key code
    bool isKeyDown = true;
    std::uint64_t flags = 0; // the modifier flags below
    std::optional<std::string> unicodeText;

    static constexpr std::uint64_t commandFlag = 0x100000;
    static constexpr std::uint64_t shiftFlag = 0x20000;
    static constexpr std::uint64_t alternateFlag = 0x80000;
    static constexpr std::uint64_t controlFlag = 0x40000;

    bool operator==(const KeyEvent&) const = default;
};

} // namespace tavlo
