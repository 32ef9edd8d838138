// An invisible region of the panel by which the user moves the panel window with the mouse, from
// the first press on, even while the panel is not the active window. The window system does not
// move the window; the handle does: each move puts the window's corner at its corner when the
// drag began plus the distance the pointer went since, with no threshold, no clamping to the
// screen and no animation. Only differences are used, so screen coordinates growing downwards
// serve as well as any.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

#include <functional>
#include <optional>

namespace tavlo {

struct PanelDragArea {
    // The drag's states, without the window system: idle, or dragging from a start.
    struct HandleView {
        struct Start {
            ui::Point pointer;
            ui::Point origin;
        };

        std::function<ui::Point()> mouseLocation;
        std::function<std::optional<ui::Point>()> windowOrigin;
        std::function<void(ui::Point)> setWindowOrigin;
        std::optional<Start> start;

        // Each answers whether it took the event; one it did not take goes to the standard
        // handling. A press outside any window starts nothing.
        bool mouseDown();
        bool mouseDragged();
        bool mouseUp();
    };

    ui::View body(ui::Context& context) const;
    bool operator==(const PanelDragArea&) const = default;
};

} // namespace tavlo
