/*
 * Fills the Lift layer from the controller and the open Lift; a Preview Lift also gets the clip
 * well and the shape chips, which stay unset for the others.
 */
#include "TavloPanelUI/PanelLiftLayer.h"

#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Preview/LargeClipWell.h"
#include "TavloPanelUI/ShapeChipRow.h"

namespace tavlo {

LiftLayer panelLiftLayer(const std::shared_ptr<PanelController>& controller, const PanelLift& lift, bool isShelf)
{
    LiftLayer layer{.lifts = sharedLifts(controller), .previewCache = controller->previewCache, .lift = lift, .isShelf = isShelf};
    if (lift.liftCase == PanelLift::Case::preview) {
        // A preview Lift must carry a ClipID as its payload: std::get throws
        // std::bad_variant_access on anything else.
        layer.previewWell = LargeClipWell{controller, std::get<ClipID>(lift.payload)};
        layer.shapeRow = ShapeChipRow{controller, false};
    }
    return layer;
}

} // namespace tavlo
