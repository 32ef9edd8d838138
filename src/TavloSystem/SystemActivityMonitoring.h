// System activity: idle time, power, heat, secure input and a stream of activity events.
// Every operation answers at once.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "TavloSystem/SystemActivityEvent.h"
#include "TavloSystem/ThermalState.h"

namespace tavlo {

class SystemActivityMonitoring {
public:
    virtual ~SystemActivityMonitoring() = default;

    // Seconds since the last user input event of any kind.
    virtual double idleSeconds() = 0;
    virtual bool isLowPowerModeEnabled() = 0;
    virtual ThermalState thermalState() = 0;
    // Secure keyboard entry is on somewhere.
    virtual bool isSecureInputActive() = 0;
    // A new stream per call.
    virtual AsyncStream<SystemActivityEvent> events() = 0;
};

} // namespace tavlo
