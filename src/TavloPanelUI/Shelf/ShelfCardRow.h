// The shelf's clip area: the lane of cards scrolling sideways (faded at an end while more lies
// beyond it, with the new-clips pill over its leading end) and under it the scroll ribbon with its
// day labels. It keeps the lane's scroll position and geometry for its life, so scrolling updates
// only the fades, the ribbon and the labels; it brings the focused clip into view with a 36-point
// margin, scrolls back to the start when the scope changes, and is one "Clips" container for a
// screen reader. A drag across the lane's background behind the cards draws the rubber band that
// selects the cards it spans (ShelfMarquee.h), except in the gallery.
#pragma once

#include "Platform/UI/View.h"
#include "TavloPreviews/ClipCardDensity.h"

#include <memory>

namespace tavlo {

class PanelController;

struct ShelfCardRow {
    static constexpr double rowSpacing = 6;
    static constexpr double pillInset = 20;

    std::shared_ptr<PanelController> controller;
    ClipCardDensity density = ClipCardDensity::comfortable;

    ui::View body(ui::Context& context) const;
    bool operator==(const ShelfCardRow&) const = default;
};

} // namespace tavlo
