// For the life of the object, the notes of the strokes this process posts (XTestEventRegistry)
// age on a virtual clock of the test's, which moves only when the test advances it.
#pragma once

#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/XTestEventRegistry.h"

namespace tavlo::testing {

class OwnStrokeClock {
public:
    OwnStrokeClock() { XTestEventRegistry::shared().setClock(&clock); }
    ~OwnStrokeClock() { XTestEventRegistry::shared().setClock(nullptr); }
    OwnStrokeClock(const OwnStrokeClock&) = delete;
    OwnStrokeClock& operator=(const OwnStrokeClock&) = delete;

    VirtualClock clock;
};

} // namespace tavlo::testing
