// The one conversion between the window system's coordinates (Qt's and X11's: origin at the top
// left of the whole desktop, y growing downward) and the placement's global coordinates (origin
// at the primary screen's bottom-left corner, y growing upward). Both in points.
#pragma once

#include "Platform/UI/Geometry.h"

namespace tavlo {

struct ScreenCoordinates {
    // The primary screen's left and bottom edges in window-system coordinates.
    double primaryLeft = 0;
    double primaryBottom = 0;

    ui::Point toGlobal(ui::Point windowSystem) const { return {windowSystem.x - primaryLeft, primaryBottom - windowSystem.y}; }
    ui::Rect toGlobal(const ui::Rect& windowSystem) const
    {
        return {{windowSystem.minX() - primaryLeft, primaryBottom - windowSystem.maxY()}, windowSystem.size};
    }
    ui::Rect toWindowSystem(const ui::Rect& global) const
    {
        return {{global.minX() + primaryLeft, primaryBottom - global.maxY()}, global.size};
    }

    bool operator==(const ScreenCoordinates&) const = default;
};

} // namespace tavlo
