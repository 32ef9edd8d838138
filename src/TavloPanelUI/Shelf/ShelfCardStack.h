// The lane that scrolls in the shelf's card row: the lead items (the one-time-code card "code",
// the paste-queue tray "queue", the card of a copy not saved "ghost"), then one entry per
// clip-area item (day and best-match dividers, clip cards, snippet cards), each identified by its
// item's id. One row of the density's gap in the compact and comfortable densities, where new
// entries slide in from the leading side; two rows in the gallery, without dividers or slide. Only
// the entries near the visible part are built; a clip card coming into that window asks the panel
// model for the next page. The lane tells the controller which clips show whole, and the row its
// scroll geometry; it is evaluated again when its items change, never by scrolling.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/View.h"
#include "TavloPanelUI/Shelf/ShelfLane.h"
#include "TavloPreviews/ClipCardDensity.h"

#include <functional>
#include <memory>

namespace tavlo::ui {
class LazyRowListScroller;
}

namespace tavlo {

class PanelController;

struct ShelfCardStack {
    std::shared_ptr<PanelController> controller;
    ClipCardDensity density = ClipCardDensity::comfortable;
    std::shared_ptr<ui::LazyRowListScroller> position;
    std::shared_ptr<Observable<ShelfLane::ScrollState>> geometry;
    // Whether the user's hand moved the lane in the last geometry report.
    std::function<void(bool byUser)> onScroll;

    ui::View body(ui::Context& context) const;
    bool operator==(const ShelfCardStack& other) const
    {
        return controller == other.controller && density == other.density && position == other.position && geometry == other.geometry;
    }
};

} // namespace tavlo
