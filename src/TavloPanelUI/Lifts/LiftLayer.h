// The one view that draws whichever Lift is open: the Lift header (40 points), a hairline, the
// body for the Lift's kind taking all the height left, a hairline and the Lift footer (44 points
// in the palette, 52 over the shelf), all in `LiftSurface`. A Fill In Lift gets no header,
// hairlines or footer. The Preview and Edit bodies and the Fill In Lift are empty slots until
// their views arrive. The layer keeps no state; its host builds it anew for each Lift.
#pragma once

#include "Platform/UI/View.h"
#include "TavloAppCore/PanelLift.h"

#include <memory>

namespace tavlo {

class PanelController;

struct LiftLayer {
    static constexpr double headerHeight = 40;
    static constexpr double paletteFooterHeight = 44;
    static constexpr double shelfFooterHeight = 52;

    std::shared_ptr<PanelController> controller;
    PanelLift lift;
    bool isShelf = false;

    ui::View body(ui::Context& context) const;
    bool operator==(const LiftLayer&) const = default;
};

} // namespace tavlo
