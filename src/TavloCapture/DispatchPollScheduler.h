// The capture poll timer on the continuous clock, with an early wake for clipboard notices.
//
// Stands in for a dispatch timer source on the serial queue "com.pemtar.Tavlo.capture-poll": a
// timer of the continuous clock (CLOCK_BOOTTIME, so sleep counts as time passed) whose fire
// routine runs on a SerialExecutor of the scheduler's own; each fire starts the handler as a
// task of its own on the pool and does not wait for it. Delays become whole nanoseconds,
// clamped to 0 ... 2^62. The clock fires at the deadline itself, which is within any leeway, so
// the leeway needs no timer of its own. A new scheduler is parked: it never fires until a
// schedule.
//
// X11 announces every clipboard change (XFixes), so the pasteboard's change observer calls
// wake(), and a copy is seen at once instead of at the next tick. A wake changes only when the
// next poll runs, never what it does:
// - armed: the timer fires at once;
// - fired, before the next schedule (the engine is polling): that schedule fires at once;
// - parked (new, or after suspend(): stopped, asleep, locked, another session): ignored, so a
//   wake never polls where capture must not;
// - early fires are at least `minimumWakeSpacing` apart, so an owner that re-takes the selection
//   in a loop cannot race the poll; a wake within the spacing fires when the spacing has passed
//   (never later than the regular deadline).
// Every operation may be called from any thread. Releasing the scheduler cancels the timer; no
// fire runs after it.
#pragma once

#include "TavloCapture/PollScheduling.h"

#include <memory>

namespace tavlo {

class ContinuousClock;
class Executor;

class DispatchPollScheduler final : public PollScheduling {
public:
    static constexpr Duration minimumWakeSpacing = Duration::milliseconds(20);

    // Fires on `clock`; the handler's tasks run on `pool`, as does the fire routine's queue.
    DispatchPollScheduler();
    DispatchPollScheduler(ContinuousClock& clock, Executor& pool);
    ~DispatchPollScheduler() override;
    DispatchPollScheduler(const DispatchPollScheduler&) = delete;
    DispatchPollScheduler& operator=(const DispatchPollScheduler&) = delete;

    void setHandler(Handler handler) override;
    void schedule(Duration after, Duration leeway) override;
    void suspend() override;
    // Never blocks; safe on the pasteboard's watcher thread.
    void wake();

private:
    struct Core;
    std::shared_ptr<Core> core_;
};

} // namespace tavlo
