/*
 * Reads power and heat from the monitor afresh on each call, so a scheduler holding the returned
 * function sees the current state.
 */
#include "TavloAppCore/BackgroundWorkDeferral.h"

#include <cassert>

namespace tavlo {

bool shouldDeferBackgroundWork(SystemActivityMonitoring& activity)
{
    if (activity.isLowPowerModeEnabled())
        return true;
    const ThermalState thermal = activity.thermalState();
    return thermal == ThermalState::serious || thermal == ThermalState::critical;
}

std::function<bool()> backgroundWorkDeferral(std::shared_ptr<SystemActivityMonitoring> activity)
{
    // The monitor must not be null: the returned function dereferences it without a test.
    assert(activity);
    return [activity = std::move(activity)] { return shouldDeferBackgroundWork(*activity); };
}

} // namespace tavlo
