// The Lift layer for the panel's open Lift, handed what of the panel it shows: the LiftController,
// the clips' preview cache and, for a Preview Lift, the panel's large clip well and shape chips.
#pragma once

#include "TavloPanelUI/Lifts/LiftLayer.h"

#include <memory>

namespace tavlo {

class PanelController;

LiftLayer panelLiftLayer(const std::shared_ptr<PanelController>& controller, const PanelLift& lift, bool isShelf);

} // namespace tavlo
