/*
 * Supplies the standard delays with a sleep function bound to the given clock.
 */
#include "TavloPanelUI/Controller/PanelTiming.h"

#include "Platform/Concurrency/ContinuousClock.h"

namespace tavlo {
namespace {

// Parameters are copied into the coroutine's frame. A lambda coroutine would read its captures
// from the lambda object, which might be gone on resuming.
Task<bool> sleepOn(ContinuousClock* clock, Duration span)
{
    co_return co_await clock->sleep(span);
}

} // namespace

PanelTiming PanelTiming::standard(ContinuousClock& clock)
{
    return PanelTiming{
        .revealDelay = Duration::milliseconds(150),
        .hintDelay = Duration::milliseconds(400),
        .shapeRowDuration = Duration::milliseconds(1500),
        .announceDelay = Duration::milliseconds(500),
        .trimDelay = Duration::seconds(60),
        .arrivalDotDuration = Duration::seconds(2),
        .sleep = [clock = &clock](Duration span) { return sleepOn(clock, span); },
    };
}

} // namespace tavlo
