#include "TavloPanelUI/Lifts/LiftIntentHandler.h"

#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftIntent.h"
#include "TavloPanelUI/Controller/PanelController.h"

namespace tavlo {

ui::AnyIntentHandler onLiftIntent(std::weak_ptr<LiftController> lifts)
{
    return ui::onIntent<LiftIntent>([lifts = std::move(lifts)](const LiftIntent& intent) {
        if (const std::shared_ptr<LiftController> alive = lifts.lock())
            alive->perform(intent);
    });
}

std::shared_ptr<LiftController> sharedLifts(const std::shared_ptr<PanelController>& controller)
{
    return std::shared_ptr<LiftController>(controller, &controller->lifts());
}

} // namespace tavlo
