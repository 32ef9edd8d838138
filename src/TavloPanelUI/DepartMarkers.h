// The two markers a departure reads, until the panel's motion views bring their own:
// `DepartRootMarker` declares the coordinate space "tavlo.departRoot" over the panel's content and
// hands the controller the window that shows it (held weakly), so a frame in that space can be
// carried to the screen; `departSourceMarker` is the background of the focused cell, which stores
// the cell's clip and frame in that space as the controller's `departSource` whenever the frame
// changes. Neither takes clicks or shows to assistive technologies.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>

namespace tavlo {

class PanelController;

struct DepartRootMarker {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const DepartRootMarker&) const = default;
};

ui::View departSourceMarker(const ClipID& clip, bool isActive, const std::shared_ptr<PanelController>& controller);

} // namespace tavlo
