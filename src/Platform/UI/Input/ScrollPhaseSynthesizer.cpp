/*
 * Turns precise wheel events without phases into began and changed ones, restarting a quiet wait
 * at each; when a wait runs out, the owner gets the ended event.
 */
#include "Platform/UI/Input/ScrollPhaseSynthesizer.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"

namespace tavlo::ui {
namespace {

// `end` holds the synthesizer weakly.
Task<void> endAfterQuiet(ContinuousClock* clock, std::function<void()> end)
{
    const bool quiet = co_await clock->sleep(ScrollPhaseSynthesizer::quietGap);
    if (quiet)
        end();
}

} // namespace

ScrollWheelEvent ScrollPhaseSynthesizer::phased(ScrollWheelEvent event)
{
    if (event.phase != ScrollWheelEvent::Phase::none || !event.isPrecise)
        return event;
    event.phase = inGesture_ ? ScrollWheelEvent::Phase::changed : ScrollWheelEvent::Phase::began;
    inGesture_ = true;
    last_ = event;
    // Restarts the wait: events at 0, 150 and 300 ms end the gesture at about 500 ms.
    pendingEnd_.cancel();
    // Weak, so the waiting task does not keep the synthesizer alive.
    const std::weak_ptr<ScrollPhaseSynthesizer> weak = weak_from_this();
    pendingEnd_ = spawn(main_, endAfterQuiet(&clock_, [weak] {
                            if (const std::shared_ptr<ScrollPhaseSynthesizer> alive = weak.lock())
                                alive->endQuietGesture();
                        }));
    return event;
}

void ScrollPhaseSynthesizer::endQuietGesture()
{
    // Cleared before the callback, so a phaseless precise event passed in from there begins a new
    // gesture.
    inGesture_ = false;
    ScrollWheelEvent end = last_;
    end.deltaX = 0;
    end.deltaY = 0;
    end.phase = ScrollWheelEvent::Phase::ended;
    if (ended_)
        ended_(end);
}

} // namespace tavlo::ui
