// The callbacks from the panel into the application shell, installed by the shell after the panel
// exists. Each is called on the main executor with no arguments; an absent one does nothing (for
// `departTarget`: answers nothing). Callbacks cannot be compared, so the controller tells its
// observers of every installation.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <functional>
#include <optional>

namespace tavlo {

struct PanelShellActions {
    // Opens the Settings window, or brings it forward, without choosing a pane.
    std::function<void()> openSettings;
    // Opens the Privacy Ledger window, or brings it forward.
    std::function<void()> openLedger;
    // Opens onboarding at the first step still needed.
    std::function<void()> repairPermissions;
    // Opens Settings at its data pane.
    std::function<void()> showLargestClips;
    // Opens Settings at its shortcuts, to choose another panel shortcut.
    std::function<void()> chooseShortcut;
    // The panel's preferred size changed; the window layer lays the panel window out again.
    std::function<void()> preferredSizeDidChange;
    // Where a pasted clip's depart animation flies (the paste destination), in screen points.
    std::function<std::optional<ui::Rect>()> departTarget;
};

} // namespace tavlo
