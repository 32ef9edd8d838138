// The Edit Lift's find keys, whose editor arrives with the Lift views: until then no finder action
// is handled, and the keys go on to the rest of the panel.
#include "TavloPanelUI/PanelController.h"

namespace tavlo {

bool PanelController::showFindBar(const PanelKeyPress&)
{
    return false;
}

} // namespace tavlo
