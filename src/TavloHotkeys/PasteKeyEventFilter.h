// Which key events the event-tap interception takes as a press of a paste key.
#pragma once

#include "TavloDomain/KeyCombo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavlo {

struct PasteKeyEventFilter {
    // The paste keys of the layout current at activation, Ctrl+V first; a later layout switch does
    // not move them.
    std::vector<KeyCombo> pasteKeys;

    // The paste key pressed: one of the filter's keys, not posted by the program itself, with
    // exactly its modifiers among command, shift, option and control; locks and every other bit are
    // ignored. None for any other event.
    std::optional<KeyCombo> pastePress(std::uint32_t keyCode, std::uint32_t modifiers, bool isOurs) const;

    bool operator==(const PasteKeyEventFilter&) const = default;
};

} // namespace tavlo
