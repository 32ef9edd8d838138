/*
 * Turns each errand a Lift view sends into a call of LiftController::perform; an errand that
 * arrives after the controller is gone is dropped.
 */
#include "TavloPanelUI/Lifts/LiftErrandHandler.h"

#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"

namespace tavlo {

ui::AnyErrandHandler onLiftErrand(std::weak_ptr<LiftController> lifts)
{
    return ui::onErrand<LiftErrand>([lifts = std::move(lifts)](const LiftErrand& errand) {
        if (const std::shared_ptr<LiftController> alive = lifts.lock())
            alive->perform(errand);
    });
}

} // namespace tavlo
