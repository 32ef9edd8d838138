// Where the window that shows a view lies on the screen, and where the pointer last was, in
// screen coordinates without the window system's types: a view that moves its own window (a drag
// handle on a panel without a title bar) reads and sets the position through it. The view widget
// writes it into the environment; a tree shown in no widget reads none.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/Geometry.h"

#include <memory>
#include <optional>

namespace tavlo::ui {

class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;

    // The pointer's screen position at the last pointer event the window received.
    virtual Point pointerLocation() const = 0;
    // The window's top-leading corner on the screen; none once the window is gone.
    virtual std::optional<Point> position() const = 0;
    virtual void setPosition(Point position) = 0;
};

namespace env {
inline const EnvironmentKey<std::shared_ptr<WindowPlacement>> windowPlacement{"windowPlacement", nullptr};
} // namespace env

} // namespace tavlo::ui
