// A shortcut as a row of large keycaps, one per key, always left to right (keys are read in the
// order they are held, whatever the language). Standing on the terminals' paste, each cap gets a
// ring in the paused ink; pressed caps sink by 2 points and the rings follow them. Read as one
// element: the spoken names of the modifiers, then the key.
#pragma once

#include "TavloDomain/KeyCombo.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct ShortcutKeycaps {
    KeyCombo combo;
    bool hasConflict = false;
    bool isPressed = false;

    ui::View body(ui::Context& context) const;
    bool operator==(const ShortcutKeycaps&) const = default;
};

} // namespace tavlo
