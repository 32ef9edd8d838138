/*
 * Passes each LiftIntent to the controller's perform; an intent that arrives after the controller
 * is gone is dropped without a sign.
 */
#include "TavloPanelUI/Lifts/LiftIntentHandler.h"

#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftIntent.h"

namespace tavlo {

ui::AnyIntentHandler onLiftIntent(std::weak_ptr<LiftController> lifts)
{
    return ui::onIntent<LiftIntent>([lifts = std::move(lifts)](const LiftIntent& intent) {
        if (const std::shared_ptr<LiftController> alive = lifts.lock())
            alive->perform(intent);
    });
}

} // namespace tavlo
