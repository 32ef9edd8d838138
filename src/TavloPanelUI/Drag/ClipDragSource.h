// Makes a clip cell a drag source: a drag gesture of at least 2 points starts the drag through
// the cell's chrome (ClipChrome::beginDrag), with the preview drawn at the window's scale and
// colour scheme and the held mouse button read from the window system. One path serves a single
// clip and a selection: the desktop takes one data object either way.
#pragma once

#include "Platform/UI/View.h"
#include "TavloPanelUI/Clips/ClipChrome.h"

#include <memory>

namespace tavlo {

struct ClipDragSource {
    static constexpr double minimumDistance = 2;

    // Shared with the cell's other handlers rather than copied: it holds the clip and its detail.
    std::shared_ptr<const ClipChrome> chrome;

    ui::View body(ui::Context& context, const ui::View& content) const;
    // The chrome's controller and models cannot be compared: a row rebuilt is evaluated anew.
    bool operator==(const ClipDragSource&) const { return false; }
};

} // namespace tavlo
