// The panel's keys before anything else of its window sees them: a zero-size view behind the
// panel's content with the view layer's window-level key monitor. A press is decoded, read through
// the control chords of this desktop (PanelKeyChords.h) and handed to the controller's `keyDown`;
// one the controller consumes is swallowed, any other goes on to the focused control. Changes of
// the held modifiers go to `modifiersChanged` and are never swallowed. When the window takes or
// loses the keyboard, the modifiers held then are seeded (`seedHeldModifiers`): X11 reports no
// change for keys pressed before the window had the keyboard, so the panel's own shortcut held
// down starts no gesture, nor for keys released after it lost it, so the shortcut that closed the
// panel is not still held when the panel shows again without taking the keyboard (an Alt drag).
// The monitor also keeps the drag state's window up to date.
//
// The view widget keeps presses from the monitor while an input method composes in the query
// field, and offers it only its own window's keys. The controller is held weakly: the monitor never
// keeps the panel alive.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PanelKeyMonitor {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const PanelKeyMonitor&) const = default;
};

} // namespace tavlo
