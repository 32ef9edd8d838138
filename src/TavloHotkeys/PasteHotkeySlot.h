// The hotkey the paste-key hotkey driver borrows: Ctrl+V registered in a centre of its own, its
// presses routed to the driver.
#pragma once

#include "TavloDomain/KeyCombo.h"

#include <functional>

namespace tavlo {

class PasteHotkeySlot {
public:
    virtual ~PasteHotkeySlot() = default;

    // Routes presses of the combination to `onPress`; a second installation does nothing.
    virtual void install(std::function<void()> onPress) = 0;
    // Throws HotkeyError.
    virtual void register_(KeyCombo combo) = 0;
    virtual void unregister() = 0;
    // Unregisters and gives the centre's callback back; does nothing when not installed.
    virtual void uninstall() = 0;
};

} // namespace tavlo
