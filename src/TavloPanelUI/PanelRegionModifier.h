// Marks a view as one of the panel's screen-reader regions (PanelRegion.h). While the controller's
// focused region is this one (the query field's never counts: its own caret shows it), the view
// carries a focus ring 2 points outside its edge and its element holds the screen reader's focus,
// which the accessibility bridge sends as a focus event once, when the region becomes marked.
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
