// Where the window that shows a view lies on the screen, and where the pointer last was, in
// screen coordinates without the window system's types: a view that moves its own window (a drag
// handle on a panel without a title bar) reads and sets the position through it. The view widget
// writes it into the environment; a tree shown in no widget reads none.
//
// It also carries a rectangle of a view out to the screen, the way a flight from a cell to another
// window needs it: from a named coordinate space (View::coordinateSpace) to the view widget's own
// points (its content), from there to the window's points (origin at the top left of the window's
// content), and from there to global points with y growing upward (ScreenCoordinates.h, origin at
// the primary screen's bottom left), the coordinates windowing places windows in. Each step
// answers none once the window is gone; the content step also when no laid-out view names the
// space. `snapshot` draws a rectangle of the content as the window shows it, at the window's scale.
// `setShownRegion` cuts the window to a part of its content, so what lies behind shows and takes
// the pointer beside it; `setShape` does so along outlines.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/Layout/Geometry.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo::ui {

class Image;
class Path;

class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;

    // The pointer's screen position at the last pointer event the window received.
    virtual Point pointerLocation() const = 0;
    // The window's top-leading corner on the screen; none once the window is gone.
    virtual std::optional<Point> position() const = 0;
    virtual void setPosition(Point position) = 0;

    virtual std::optional<Rect> contentRect(std::string_view space, const Rect& rect) const = 0;
    virtual std::optional<Rect> windowRect(const Rect& contentRect) const = 0;
    virtual std::optional<Rect> screenRect(const Rect& windowRect) const = 0;
    // The window's frame, and the visible frame (the screen less the desktop's panels) of the
    // screen that shows it, in global y-up points.
    virtual std::optional<Rect> frame() const = 0;
    virtual std::optional<Rect> visibleFrame() const = 0;
    // None for an empty rectangle or one outside the content.
    virtual std::optional<Image> snapshot(const Rect& contentRect) const = 0;
    // Cuts the window to a rectangle of the content: beside it the window shows nothing, not even a
    // surface the window draws itself, and clicks and drops reach the window behind. None restores
    // the whole window. Windows that cannot be cut ignore it.
    virtual void setShownRegion(const std::optional<Rect>& contentRect) { static_cast<void>(contentRect); }
    // Shapes the window to the union of outlines of the content (in its points): beside them
    // nothing of the window is drawn, with or without a compositing manager, and clicks reach the
    // window behind. No outline gives the whole window back. Windows that cannot be shaped ignore it.
    virtual void setShape(const std::vector<Path>& outlines) { static_cast<void>(outlines); }
};

namespace env {
inline const EnvironmentKey<std::shared_ptr<WindowPlacement>> windowPlacement{"windowPlacement", nullptr};
} // namespace env

} // namespace tavlo::ui
