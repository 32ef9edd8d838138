/*
 * Rebuilds a view when the time it shows goes out of date. The two `until` functions work out how
 * long a shown age or countdown stays correct, and `redrawnAfter` sets a one-shot timer for that
 * wait; the rebuild it causes has to ask for the next one.
 */
#include "TavloPanelUI/Clips/ClockRedraw.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/State.h"

#include <cstdint>
#include <memory>

namespace tavlo {
namespace {

constexpr std::int64_t redrawSecondMilliseconds = 1000;
constexpr std::int64_t redrawMinuteMilliseconds = 60 * redrawSecondMilliseconds;

// The component's timer, kept in its state: dropped with the component, it cancels what it set.
struct RedrawTimer {
    // Set before a timer is scheduled, so `cancel` never follows a null pointer.
    ContinuousClock* clock = nullptr;
    std::optional<ContinuousClock::TimerID> timer;

    void cancel()
    {
        if (timer)
            clock->cancelTimer(*timer);
        timer.reset();
    }
    ~RedrawTimer() { cancel(); }
};

} // namespace

ui::View redrawnAfter(ui::Context& context, ui::View view, std::optional<Duration> wait, ContinuousClock& clock, MainExecutor& main)
{
    const ui::State<std::int64_t> generation = context.state<std::int64_t>(0);
    const std::shared_ptr<RedrawTimer> redraw = *context.state(std::make_shared<RedrawTimer>());
    // Each build replaces the previous timer, so rebuilds for other reasons do not pile up
    // redraws.
    redraw->cancel();
    if (!wait)
        return view;
    redraw->clock = &clock;
    const std::weak_ptr<RedrawTimer> weak = redraw;
    MainExecutor* executor = &main;
    redraw->timer = clock.scheduleAt(clock.now() + *wait, [weak, generation, executor] {
        executor->execute([weak, generation] {
            const std::shared_ptr<RedrawTimer> alive = weak.lock();
            if (!alive)
                return;
            // This timer has fired, so its id is forgotten before the new generation triggers a
            // rebuild.
            alive->timer.reset();
            generation.set(generation.get() + 1);
        });
    });
    return view;
}

Duration untilAgeChanges(Timestamp created, Timestamp now)
{
    // A creation time in the future waits until that moment, when the age is zero.
    if (created.milliseconds > now.milliseconds)
        return Duration::milliseconds(created.milliseconds - now.milliseconds);
    const std::int64_t age = now.milliseconds - created.milliseconds;
    // An age of 12.3 s waits 0.7 s for the next second; an age of 90 s waits 30 s for the next
    // minute.
    const std::int64_t step = age < redrawMinuteMilliseconds ? redrawSecondMilliseconds : redrawMinuteMilliseconds;
    return Duration::milliseconds(step - age % step);
}

std::optional<Duration> untilCountdownChanges(std::optional<Duration> remaining)
{
    if (!remaining || *remaining <= Duration::zero())
        return std::nullopt;
    // The whole seconds shown drop as the part of a second beyond them runs out.
    const std::int64_t beyond = remaining->attosecondRemainder();
    // With 4.25 s left the wait is 0.25 s; with exactly 4 s it is a full second, never zero.
    return beyond == 0 ? Duration::seconds(1) : Duration::attoseconds(beyond);
}

} // namespace tavlo
