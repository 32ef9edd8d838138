// What the system did: sleep and wake, screen locking, power and session changes.
#pragma once

namespace tavlo {

enum class SystemActivityEvent {
    willSleep,
    didWake,
    screensLocked,
    screensUnlocked,
    powerStateChanged,
    sessionResigned,
    sessionBecameActive,
};

} // namespace tavlo
