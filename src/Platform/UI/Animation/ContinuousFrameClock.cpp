/*
 * Makes a repeating tick out of single timers: each expiry queues a main-executor task, which arms
 * the next timer and then calls the handler.
 */
#include "Platform/UI/Animation/ContinuousFrameClock.h"

namespace tavlo::ui {

ContinuousFrameClock::ContinuousFrameClock(ContinuousClock& clock, MainExecutor& executor) : clock_(clock), executor_(executor)
{
}

ContinuousFrameClock::~ContinuousFrameClock()
{
    stop();
}

double ContinuousFrameClock::now() const
{
    // Whole seconds plus the fraction: 2 s and 5e17 attoseconds give 2.5.
    Duration now = clock_.now();
    return static_cast<double>(now.wholeSeconds()) + static_cast<double>(now.attosecondRemainder()) / 1e18;
}

void ContinuousFrameClock::start(std::function<void()> tick)
{
    tick_ = std::move(tick);
    if (!timer_)
        scheduleNext();
}

void ContinuousFrameClock::stop()
{
    if (timer_)
        clock_.cancelTimer(*timer_);
    timer_.reset();
    *alive_ = false;
    // Ticks already queued hold the old flag, now false; a new one lets a later start tick without
    // reviving them.
    alive_ = std::make_shared<bool>(true);
}

void ContinuousFrameClock::scheduleNext()
{
    timer_ = clock_.scheduleAt(clock_.now() + Duration::milliseconds(frameIntervalMilliseconds), [this, alive = alive_] {
        executor_.execute([this, alive] {
            if (!*alive)
                return;
            // Armed before the handler runs, so that a stop called from the handler cancels this
            // timer too.
            scheduleNext();
            tick_();
        });
    });
}

} // namespace tavlo::ui
