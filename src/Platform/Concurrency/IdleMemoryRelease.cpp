/*
 * Keeps at most one current timer, replaced at each noted activity, and releases memory when it
 * expires undisturbed. Both kinds of activity go through scheduleRelease and differ only in the
 * delay. The mutex guards the timer, the generation and the last activity time.
 */
#include "Platform/Concurrency/IdleMemoryRelease.h"

#include <malloc.h>

namespace tavlo {

IdleMemoryRelease::IdleMemoryRelease(ContinuousClock& clock, Duration idleDelay, std::vector<Action> actions)
    : clock_(clock), idleDelay_(idleDelay), actions_(std::move(actions)), lastActivity_(clock.now())
{
}

IdleMemoryRelease::~IdleMemoryRelease()
{
    std::lock_guard lock(mutex_);
    if (timer_)
        clock_.cancelTimer(*timer_);
}

void IdleMemoryRelease::noteActivity()
{
    scheduleRelease(idleDelay_);
}

void IdleMemoryRelease::noteLargeWorkEnded()
{
    scheduleRelease(afterLargeWork);
}

void IdleMemoryRelease::scheduleRelease(Duration delay)
{
    std::lock_guard lock(mutex_);
    if (timer_)
        clock_.cancelTimer(*timer_);
    // If activity raises this from 4 to 5, a late callback still carrying 4 does nothing in
    // release.
    const std::uint64_t generation = ++generation_;
    lastActivity_ = clock_.now();
    // The weak reference keeps a pending timer from prolonging this object's life.
    timer_ = clock_.scheduleAt(lastActivity_ + delay, [weak = weak_from_this(), generation] {
        if (const std::shared_ptr<IdleMemoryRelease> self = weak.lock())
            self->release(generation);
    });
}

Duration IdleMemoryRelease::quietFor()
{
    std::lock_guard lock(mutex_);
    return clock_.now() - lastActivity_;
}

void IdleMemoryRelease::release(std::uint64_t generation)
{
    {
        std::lock_guard lock(mutex_);
        // A timer cancelled while it was firing: a later activity has a wait of its own.
        if (generation != generation_)
            return;
        timer_.reset();
    }
    // The mutex is released by now, so an action may itself note activity without deadlocking.
    for (const Action& action : actions_)
        action();
    // Every arena's free pages, not only the main heap's top.
    malloc_trim(0);
}

} // namespace tavlo
