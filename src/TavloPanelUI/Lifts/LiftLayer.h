// The one view that draws whichever Lift is open: the Lift header (40 points), a hairline, the
// body for the Lift's kind taking all the height left, a hairline and the Lift footer (44 points
// in the palette, 52 over the shelf, taller when its buttons take two rows), all in `LiftSurface`. A Fill In Lift gets no header,
// hairlines or footer. The layer keeps no state; its host builds it anew for each Lift, handing it
// the panel's own views a Preview Lift shows (PanelLiftLayer.h).
#pragma once

#include "Platform/UI/View.h"
#include "TavloAppCore/PanelLift.h"

#include <memory>

namespace tavlo {

class ClipPreviewCache;
class LiftController;

struct LiftLayer {
    static constexpr double headerHeight = 40;
    static constexpr double paletteFooterHeight = 44;
    static constexpr double shelfFooterHeight = 52;

    std::shared_ptr<LiftController> lifts;
    std::shared_ptr<ClipPreviewCache> previewCache;
    PanelLift lift;
    bool isShelf = false;
    // A Preview Lift's clip shown large in its body, and the paste shapes in its header.
    ui::View previewWell;
    ui::View shapeRow;

    ui::View body(ui::Context& context) const;
    bool operator==(const LiftLayer&) const = default;
};

} // namespace tavlo
