/*
 * Gives the placeholder widget the same object name that QueueHUDWidget sets.
 */
#include "Tavlo/QueueHUDView.h"

namespace tavlo {

QueueHUDView::QueueHUDView()
{
    setObjectName("QueueHUDView");
}

} // namespace tavlo
