// The privacy controller's real sleep, on a continuous clock: the system's CLOCK_BOOTTIME in the
// application, which keeps counting while the machine is suspended, so a pause of an hour ends an
// hour after it began even when the laptop slept through half of it.
//
// A timer of the other platform may fire a little late within a tolerance, which lets the system
// group wake-ups; `tolerance` says how much this sleep would allow. CLOCK_BOOTTIME timers take no
// tolerance, so the clock fires at the deadline itself and the tolerance is not applied.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "TavloPrivacy/PrivacySleeper.h"

namespace tavlo {

class TaskSleeper final : public PrivacySleeper {
public:
    // `clock` must outlive the sleeper.
    explicit TaskSleeper(ContinuousClock& clock) : clock_(clock) { }

    Task<void> sleep(Duration duration) override;

    // A twentieth of the duration, at most one second (and never below zero).
    static Duration tolerance(Duration duration);

private:
    ContinuousClock& clock_;
};

} // namespace tavlo
