// Every delay and duration the panel controller waits for, and how it waits. The controller gets
// one at construction and never replaces it; the window layer passes `standard`, which sleeps on
// the continuous clock, and tests pass the same values over a VirtualClock.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"

#include <functional>

namespace tavlo {

class ContinuousClock;

struct PanelTiming {
    // Waits that long and answers true; answers false, early and without error, when the waiting
    // task is cancelled.
    using Sleep = std::function<Task<bool>(Duration)>;

    Duration revealDelay;
    Duration hintDelay;
    Duration shapeRowDuration;
    Duration announceDelay;
    Duration trimDelay;
    Duration arrivalDotDuration = Duration::seconds(2);
    Sleep sleep;

    // The panel's own values, sleeping on `clock`, which must outlive every task that sleeps.
    static PanelTiming standard(ContinuousClock& clock);
};

} // namespace tavlo
