// Behind the scope bar: a horizontal swipe on a touchpad (any device with precise deltas) over
// the bar moves the panel to the next or previous scope, one per gesture, mirrored right to left,
// wrapping at both ends (PanelModel::cycleScope). It draws nothing and takes no clicks; a
// window-level wheel monitor sees the window's wheel events while the bar is in a window, follows
// gestures that begin over the bar (ScopeSwipeTracker.h) and consumes their events once they are
// horizontal. Notched wheels, other windows and gestures begun elsewhere pass untouched.
//
// X11 sends no phases and no momentum: the phases come from ScrollPhaseSynthesizer on the
// panel's clock; Qt's own phases are used where a platform gives them.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct ScopeSwipeMonitor {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const ScopeSwipeMonitor&) const = default;
};

} // namespace tavlo
