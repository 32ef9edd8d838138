// The one conversion between the window system's coordinates (Qt's and X11's: origin at the top
// left of the whole desktop, y growing downward) and the placement's global coordinates (origin
// at the primary screen's bottom-left corner, y growing upward). Both in points.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <optional>

namespace tavlo::ui {

struct ScreenCoordinates {
    // The primary screen's left and bottom edges in window-system coordinates.
    double primaryLeft = 0;
    double primaryBottom = 0;

    Point toGlobal(Point windowSystem) const { return {windowSystem.x - primaryLeft, primaryBottom - windowSystem.y}; }
    Rect toGlobal(const Rect& windowSystem) const
    {
        return {{windowSystem.minX() - primaryLeft, primaryBottom - windowSystem.maxY()}, windowSystem.size};
    }
    Rect toWindowSystem(const Rect& global) const { return {{global.minX() + primaryLeft, primaryBottom - global.maxY()}, global.size}; }

    bool operator==(const ScreenCoordinates&) const = default;
};

// The primary screen's edges as the window system reports them now; none without a screen.
std::optional<ScreenCoordinates> primaryScreenCoordinates();

} // namespace tavlo::ui
