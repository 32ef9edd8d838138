#include "TavloCapture/DispatchPollScheduler.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>

namespace tavlo {

namespace {

// The delay as whole nanoseconds, computed in double precision from whole seconds and the
// attosecond rest, not above 0 giving 0 and above 2^62 (about 146 years) giving 2^62.
Duration clampedDelay(Duration delay)
{
    constexpr double largest = 4611686018427387904.0; // 2^62
    const double nanoseconds = static_cast<double>(delay.wholeSeconds()) * 1e9 + static_cast<double>(delay.attosecondRemainder()) / 1e9;
    if (!(nanoseconds > 0))
        return Duration::zero();
    if (nanoseconds > largest)
        return Duration::nanoseconds(static_cast<std::int64_t>(largest));
    return Duration::nanoseconds(static_cast<std::int64_t>(nanoseconds));
}

} // namespace

struct DispatchPollScheduler::Core : std::enable_shared_from_this<Core> {
    enum class Phase {
        parked, // new or suspended: nothing fires, wakes are ignored
        armed, // a fire is due at `regularDeadline`, or earlier after a wake
        fired, // fired; waiting for the next schedule
    };

    Core(ContinuousClock& clock, Executor& pool) : clock(clock), pool(pool), queue(pool) { }

    // Sets the one timer to `due`, replacing any earlier one. Called with `mutex` held.
    void arm(Duration due)
    {
        if (timer)
            clock.cancelTimer(*timer);
        const std::uint64_t armed = ++generation;
        timerDue = due;
        timer = clock.scheduleAt(due, [weak = weak_from_this(), armed] {
            if (auto core = weak.lock())
                core->queue.execute([weak, armed] {
                    if (auto alive = weak.lock())
                        alive->fire(armed);
                });
        });
    }

    // When a wake may fire: now, unless the last early fire was too recent.
    Duration earlyDeadline() const
    {
        const Duration now = clock.now();
        return lastEarlyFire ? std::max(now, *lastEarlyFire + minimumWakeSpacing) : now;
    }

    void disarm()
    {
        if (timer)
            clock.cancelTimer(*timer);
        timer.reset();
        ++generation;
    }

    // The fire routine, on the scheduler's queue.
    void fire(std::uint64_t armed)
    {
        {
            std::lock_guard lock(mutex);
            if (armed != generation || phase != Phase::armed)
                return; // re-armed or parked since this timer was set
            phase = Phase::fired;
            timer.reset();
            if (timerDue < regularDeadline)
                lastEarlyFire = clock.now();
        }
        Handler current = handler.copy();
        if (current)
            spawnDetached(pool, current());
    }

    ContinuousClock& clock;
    Executor& pool;
    SerialExecutor queue;
    Locked<Handler> handler;

    std::mutex mutex;
    Phase phase = Phase::parked;
    Duration regularDeadline;
    Duration timerDue;
    std::optional<ContinuousClock::TimerID> timer;
    std::uint64_t generation = 0;
    bool wakePending = false;
    std::optional<Duration> lastEarlyFire;
};

DispatchPollScheduler::DispatchPollScheduler() : DispatchPollScheduler(SystemContinuousClock::shared(), ThreadPool::shared())
{
}

DispatchPollScheduler::DispatchPollScheduler(ContinuousClock& clock, Executor& pool) : core_(std::make_shared<Core>(clock, pool))
{
}

DispatchPollScheduler::~DispatchPollScheduler()
{
    std::lock_guard lock(core_->mutex);
    core_->disarm();
}

void DispatchPollScheduler::setHandler(Handler handler)
{
    core_->handler.withLock([&](Handler& stored) { stored = std::move(handler); });
}

void DispatchPollScheduler::schedule(Duration after, Duration)
{
    Core& core = *core_;
    std::lock_guard lock(core.mutex);
    core.phase = Core::Phase::armed;
    core.regularDeadline = core.clock.now() + clampedDelay(after);
    const bool woken = std::exchange(core.wakePending, false);
    core.arm(woken ? std::min(core.regularDeadline, core.earlyDeadline()) : core.regularDeadline);
}

void DispatchPollScheduler::suspend()
{
    Core& core = *core_;
    std::lock_guard lock(core.mutex);
    core.phase = Core::Phase::parked;
    core.wakePending = false;
    core.disarm();
}

void DispatchPollScheduler::wake()
{
    Core& core = *core_;
    std::lock_guard lock(core.mutex);
    switch (core.phase) {
    case Core::Phase::parked:
        return;
    case Core::Phase::fired:
        core.wakePending = true;
        return;
    case Core::Phase::armed:
        if (const Duration early = core.earlyDeadline(); early < core.timerDue)
            core.arm(early);
        return;
    }
}

} // namespace tavlo
