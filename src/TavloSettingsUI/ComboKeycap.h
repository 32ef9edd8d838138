// A key combination as one keycap: at once the desktop's spelling from the fixed key tables
// ("Ctrl+Shift+V"), then the text the settings context gives for the current keyboard layout.
// The shown text stays until the new one arrives. It speaks the combination's words
// (`modifierDisplayNames`).
#pragma once

#include "TavloDomain/KeyCombo.h"

namespace tavlo::ui {
class Context;
class View;
} // namespace tavlo::ui

namespace tavlo::settingsui {

struct ComboKeycap {
    KeyCombo combo;

    ui::View body(ui::Context& context) const;
    bool operator==(const ComboKeycap&) const = default;
};

} // namespace tavlo::settingsui
