// A window's key press as the panel's keys read it: decoded (PanelKeyPress.h), then read through
// the Super chords of this desktop in the key map of the moment (PanelKeyChords.h). The panel's
// key monitor and the key handlers of its overlays and strips read presses alike.
#pragma once

#include "TavloPanelUI/Keys/PanelKeyPress.h"

namespace tavlo::ui {
struct KeyPress;
} // namespace tavlo::ui

namespace tavlo {

class PanelController;

PanelKeyPress readPanelKey(const PanelController& controller, const ui::KeyPress& press);

} // namespace tavlo
