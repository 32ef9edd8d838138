// Which key events the event-tap interception takes as a press of the paste key.
#pragma once

#include <cstdint>

namespace tavlo {

struct PasteKeyEventFilter {
    // The key code of V in the layout current at activation; a later layout switch does not move it.
    std::int64_t pasteKeyCode;

    // A paste press: the filter's key, not posted by the program itself, with exactly the primary
    // modifier (command, on Ctrl) among command, shift, option and control; locks and every other
    // bit are ignored.
    bool isPastePress(std::int64_t keyCode, std::uint32_t modifiers, bool isOurs) const;

    bool operator==(const PasteKeyEventFilter&) const = default;
};

} // namespace tavlo
