/*
 * Requests only stamp the time; the first of a run also arms the single timer, which on firing
 * either ends the run and answers or arms itself again for the later deadline.
 */
#include "TavloStorage/DeferredRequest.h"

#include "Platform/Concurrency/ContinuousClock.h"

#include <algorithm>

namespace tavlo {

std::shared_ptr<DeferredRequest> DeferredRequest::make(ContinuousClock& clock, Timing timing, std::function<void()> answer)
{
    // std::make_shared cannot reach the private constructor.
    return std::shared_ptr<DeferredRequest>(new DeferredRequest(clock, timing, std::move(answer)));
}

DeferredRequest::DeferredRequest(ContinuousClock& clock, Timing timing, std::function<void()> answer)
    : clock_(clock), timing_(timing), answer_(std::move(answer))
{
}

void DeferredRequest::request()
{
    const Duration now = clock_.now();
    {
        const std::lock_guard locked(lock_);
        lastRequest_ = now;
        // The run's timer is armed; it finds this request when it fires.
        if (runBegan_)
            return;
        runBegan_ = now;
    }
    arm(now + timing_.quiet);
}

void DeferredRequest::arm(Duration deadline)
{
    clock_.scheduleAt(deadline, [weak = weak_from_this()] {
        if (const std::shared_ptr<DeferredRequest> self = weak.lock())
            self->due();
    });
}

void DeferredRequest::due()
{
    const Duration now = clock_.now();
    Duration answerAt;
    {
        const std::lock_guard locked(lock_);
        // With quiet 2 s, maximumLag 5 s and requests at 0 s and 1 s, the timer fires at 2 s, gets
        // min(3, 5) and waits until 3 s.
        answerAt = std::min(lastRequest_ + timing_.quiet, *runBegan_ + timing_.maximumLag);
        if (now >= answerAt)
            runBegan_.reset();
    }
    // Runs after the lock is released, so the answer may itself call request() without
    // deadlocking; that starts a new run.
    if (now >= answerAt)
        answer_();
    else
        arm(answerAt);
}

} // namespace tavlo
