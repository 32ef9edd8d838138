/*
 * Maps the held status case to a display time, testing the longer-lived cases first so every other
 * case falls through to the default.
 */
#include "TavloAppCore/PanelStatus.h"

namespace tavlo {

Duration PanelStatus::displayTime() const
{
    if (std::holds_alternative<Deleted>(status))
        return Duration::seconds(6);
    if (std::holds_alternative<ShapeRemembered>(status) || std::holds_alternative<CopiedInsteadPermissionLost>(status))
        return Duration::seconds(4);
    return Duration::seconds(2);
}

} // namespace tavlo
