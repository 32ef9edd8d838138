// The time animations run on, and the ticks that redraw them. A clock ticks about once a frame,
// and only between `start` and `stop`: nothing wakes the application while nothing animates.
// In the application it is a QTimer (QtFrameClock.h); in tests a clock over a VirtualClock
// (ContinuousFrameClock.h), so a test reads what is shown at a time without waiting for it.
#pragma once

#include <functional>

namespace tavlo::ui {

class FrameClock {
public:
    virtual ~FrameClock() = default;

    // Seconds since an arbitrary fixed origin.
    virtual double now() const = 0;
    // Calls `tick` on the main executor about every frame until `stop`; starting a running clock
    // only replaces the handler.
    virtual void start(std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

// About sixty frames a second.
inline constexpr int frameIntervalMilliseconds = 16;

} // namespace tavlo::ui
