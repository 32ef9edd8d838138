/*
 * Keeps a balance of processor time that grows with the clock and shrinks by what finished steps
 * report. Both waitBeforeStep and charge take the mutex and refill first, so the balance is
 * current when it is read or changed. A step is not stopped midway: its charge may take the
 * balance below zero, and the next wait is worked out from that debt.
 */
#include "TavloStorage/BackgroundBudget.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/ThreadProcessorTime.h"

#include <algorithm>

namespace tavlo {

namespace {

Duration threadTime()
{
    return Duration::nanoseconds(threadProcessorTime().count());
}

} // namespace

// The balance starts full, so the first work runs without waiting.
BackgroundBudget::BackgroundBudget(ContinuousClock& clock, Duration perSecond, Duration saved)
    : clock_(clock), perSecond_(perSecond), saved_(saved), balance_(saved), refilledAt_(clock.now())
{
}

// Call with mutex_ held.
void BackgroundBudget::refill()
{
    const Duration now = clock_.now();
    // No longer than fills the whole budget from nothing, so the product stays within 128 bits.
    const Duration filling =
        Duration::attoseconds(saved_.attosecondCount() * Duration::attosecondsPerSecond / perSecond_.attosecondCount());
    // The lower bound keeps a clock reading before refilledAt_ from taking budget away.
    const Duration elapsed = std::clamp(now - refilledAt_, Duration::zero(), filling + Duration::seconds(1));
    refilledAt_ = now;
    // Two seconds at 15 ms a second earn 30 ms.
    const Duration earned =
        Duration::attoseconds(elapsed.attosecondCount() * perSecond_.attosecondCount() / Duration::attosecondsPerSecond);
    balance_ = std::min(saved_, balance_ + earned);
}

Duration BackgroundBudget::waitBeforeStep()
{
    const std::lock_guard lock(mutex_);
    refill();
    // A balance of exactly zero waits too. Owing 30 ms at 15 ms a second gives 2 s and 1 ms.
    if (balance_ > Duration::zero())
        return Duration::zero();
    // The time it takes to earn back what is owed, and a little.
    return Duration::attoseconds(-balance_.attosecondCount() * Duration::attosecondsPerSecond / perSecond_.attosecondCount())
        + Duration::milliseconds(1);
}

void BackgroundBudget::charge(Duration spent)
{
    const std::lock_guard lock(mutex_);
    refill();
    balance_ = balance_ - spent;
}

// Must be destroyed on the thread that made it, since the two readings are of the calling thread's
// own time.
BackgroundBudget::Charge::Charge(BackgroundBudget* budget) : budget_(budget), started_(budget ? threadTime() : Duration::zero())
{
}

BackgroundBudget::Charge::~Charge()
{
    if (budget_)
        budget_->charge(threadTime() - started_);
}

} // namespace tavlo
