// Starting a drag out of a view: what the view's window needs to hand the desktop a drag. The
// window writes its starter into the environment (`env::dragStarter`); a tree shown in no window
// reads none and cannot start drags. Tests write a recording starter.
//
// On the desktop the drag runs a nested event loop until the drop (Qt's `QDrag::exec`), so the
// window's starter never runs it inside the gesture callback that asked for it: it posts a job
// to the main executor and returns at once. Drags offer the copy operation only: XDND lets the
// receiver pick among the offered operations, and a move offered to a file manager could move the
// user's files. What a drop between our own views does is the drop target's rule, not the
// operation.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/RasterImage.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavlo::ui {

class DragContent;

struct DragRequest {
    std::shared_ptr<DragContent> content;
    // Shown under the pointer, centred on it; none shows the desktop's default cursor alone.
    std::optional<RasterImage> image;
    // The image's device pixels per point.
    double imageScale = 1;
    // Runs on the main executor once the drag has ended, dropped or not.
    std::function<void(bool dropped)> ended;
};

class DragStarter {
public:
    virtual ~DragStarter() = default;
    virtual void beginDrag(DragRequest request) = 0;
};

// Whether the primary (left) mouse button is held now, as the window system last reported it.
bool isLeftMouseButtonDown();

namespace env {
inline const EnvironmentKey<std::shared_ptr<DragStarter>> dragStarter{"dragStarter", nullptr};
} // namespace env

} // namespace tavlo::ui
