// Keys of the current keyboard layout. Neither operation fails.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/KeyCombo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavlo {

class KeyboardLayoutResolving {
public:
    virtual ~KeyboardLayoutResolving() = default;

    // The virtual key code that types the character (one user-perceived character) in the
    // current layout, or none.
    virtual Task<std::optional<std::uint32_t>> keyCode(std::string character) = 0;
    // The combination as the user sees it: the modifier words ("Super", "Ctrl", "Alt", "Shift", in
    // that order), then the key's name, joined by "+" ("Ctrl+Alt+V").
    virtual Task<std::string> displayString(KeyCombo combo) = 0;
};

} // namespace tavlo
