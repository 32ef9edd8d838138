// The panel's keys around its focused views: a zero-size view behind the panel's content with the
// view layer's window keys (WindowKeys.h). A press is decoded, read through the Super chords of
// this desktop (PanelKeyChords.h) and offered to the controller's `claimKey` before anything
// focused sees it, then, when the focused views, shortcuts and exit commands left it, to
// `keyLeftByFocus`, with the layout direction of the monitor's place in the tree, against which
// Left and Right are read; one the controller consumes is swallowed, any other goes on to the
// focused control. Changes of the held modifiers go to `modifiersChanged` and are never
// swallowed; the window's router owns what is held (EventRouter.h), so the panel's own shortcut
// held down as the window takes the keyboard is held before any change and starts no gesture.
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
