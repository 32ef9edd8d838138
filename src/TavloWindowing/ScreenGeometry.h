// One screen as the panel's placement sees it, in global points with the origin at the primary
// screen's bottom-left corner and y growing upward.
//
// On X11 a screen is a RandR monitor; its visible frame is the monitor less what the window
// manager reserves for panels and docks (_NET_WORKAREA), and no screen has a camera housing, so
// the top inset is 0 there. The inset stays for the placement rules that honour it.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <string>

namespace tavlo {

struct ScreenGeometry {
    std::string id;
    ui::Rect frame;
    ui::Rect visibleFrame;
    double topSafeAreaInset = 0;

    // The visible frame below the top inset; a negative inset is ignored and a height below 0
    // becomes 0.
    ui::Rect usableFrame() const;

    bool operator==(const ScreenGeometry&) const = default;
};

} // namespace tavlo
