// When the background schedulers (maintenance and media work) hold back: while the machine saves
// power or runs hot. On this desktop power saving is power-profiles-daemon's "power-saver" profile
// and heat its report of degraded performance, both read through the activity monitor.
#pragma once

#include "TavloSystem/SystemActivityMonitoring.h"

#include <functional>
#include <memory>

namespace tavlo {

// True while Low Power Mode is on or the thermal state is serious or critical.
bool shouldDeferBackgroundWork(SystemActivityMonitoring& activity);

// The same test as a function the schedulers can hold; it keeps the monitor alive.
std::function<bool()> backgroundWorkDeferral(std::shared_ptr<SystemActivityMonitoring> activity);

} // namespace tavlo
