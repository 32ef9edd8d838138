// The shelf with its floating sheet area: the shelf first and the area below it when the shelf is
// docked at the top, the area first when docked at the bottom. The shelf keeps exactly the height
// the controller sized it to (its own before that); the area takes the rest and the full width.
// Cards measure their midpoints in this stack's coordinate space, "tavlo.floatingShelf". While it
// shows, the window is shaped to the shelf and the floating sheet (FloatingWindowShape.h).
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct FloatingShelfLayout {
    static constexpr const char* coordinateSpace = "tavlo.floatingShelf";

    std::shared_ptr<PanelController> controller;
    ui::View shelf;

    ui::View body(ui::Context& context) const;
    bool operator==(const FloatingShelfLayout&) const = default;
};

} // namespace tavlo
