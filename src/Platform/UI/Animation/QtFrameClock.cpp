/*
 * Passes each QTimer timeout to the stored handler; time counts from construction, so it runs on
 * across stop and start.
 */
#include "Platform/UI/Animation/QtFrameClock.h"

namespace tavlo::ui {

QtFrameClock::QtFrameClock()
{
    elapsed_.start();
    timer_.setInterval(frameIntervalMilliseconds);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (tick_)
            tick_();
    });
}

double QtFrameClock::now() const
{
    return static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
}

void QtFrameClock::start(std::function<void()> tick)
{
    tick_ = std::move(tick);
    // Starting an active QTimer again would restart its interval and delay the next tick.
    if (!timer_.isActive())
        timer_.start();
}

void QtFrameClock::stop()
{
    timer_.stop();
}

} // namespace tavlo::ui
