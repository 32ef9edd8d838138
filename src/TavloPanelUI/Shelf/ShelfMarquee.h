// The shelf's rubber band: a drag of at least 4 points on the lane's background (behind the
// cards; a drag on a card is the card's own) draws a band, and every clip card the band spans
// horizontally, touching included and whatever its height, becomes the selection while the drag
// lasts. A band that spans no card leaves the last selection; a rectangle replaces the selection,
// held keys add nothing. The end hides the band and sends the keyboard back to the query field.
// Not in the gallery density.
//
// The lane knows where its cards are: `clipsSpanning` answers the clip cards whose horizontal
// extent meets [minX, maxX] of the lane's coordinates, in lane order.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <functional>
#include <memory>
#include <vector>

namespace tavlo {

class PanelController;

struct ShelfMarquee {
    static constexpr double minimumDistance = 4;

    std::shared_ptr<PanelController> controller;
    bool isEnabled = true;
    std::function<std::vector<ClipID>(double minX, double maxX)> clipsSpanning;

    // The band between the drag's start and the pointer, whichever way it was drawn.
    static ui::Rect band(ui::Point start, ui::Point current);

    ui::View body(ui::Context& context, const ui::View& content) const;
    // Callbacks cannot be compared: a lane rebuilt is evaluated anew.
    bool operator==(const ShelfMarquee&) const { return false; }
};

} // namespace tavlo
