// Marks a view as one of the panel's screen-reader regions (PanelRegion.h): a region the view
// layer's reading focus visits (Focus.h), in the regions' order, with F6 and Ctrl+Tab while the
// keyboard stays in the query field. The controller's focused region is the reading focus's model:
// the region reached is focused with its announcement, and one the reading focus leaves with the
// keyboard focus goes back to the query quietly. While the focused region is this one (the query
// field's never counts: its own caret shows it), the view carries a focus ring 2 points outside
// its edge. Every region but the query field's, which speaks for itself, is read as one element,
// named while the reading focus is on it.
#pragma once

#include "Platform/UI/View.h"
#include "TavloPanelUI/PanelRegion.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PanelRegionModifier {
    // The width of the ring, drawn inside its outline.
    static constexpr double ringWidth = 1.5;
    static constexpr double ringOutset = 2;

    std::shared_ptr<PanelController> controller;
    PanelRegion region = PanelRegion::query;
    double cornerRadius = 0;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const PanelRegionModifier&) const = default;
};

} // namespace tavlo
