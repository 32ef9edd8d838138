// The hotkeys the paste-key hotkey driver borrows: the paste keys registered in a centre of their
// own, their presses routed to the driver.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloHotkeys/InterceptedPress.h"

#include <functional>
#include <vector>

namespace tavlo {

class PasteHotkeySlot {
public:
    virtual ~PasteHotkeySlot() = default;

    // Routes presses of the keys to `onPress`; a second installation does nothing.
    virtual void install(std::function<void(const InterceptedPress&)> onPress) = 0;
    // Registers the keys while none is. The first must be taken: its HotkeyError is thrown, with
    // nothing registered. A later one that is refused is left out; the keys left out.
    virtual std::vector<KeyCombo> register_(const std::vector<KeyCombo>& keys) = 0;
    virtual void unregister() = 0;
    // Unregisters and gives the centre's callback back; does nothing when not installed.
    virtual void uninstall() = 0;
};

} // namespace tavlo
