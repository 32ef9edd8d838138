// How much processor time the library's work that no user waits for may take: a scrub's merge of
// the full-text index after deletions, the relevance sidecar's rewrite, the deletions of expired
// clips. Each of their steps charges the processor time it spent, and the next step waits while
// the budget is spent; the budget fills at `perSecond` for every second of the clock, up to
// `saved`.
//
// A backlog of expired clips at launch (after an import, a long time away, a shorter age limit)
// once took 13 s of processor time in the first 20 s at a million clips, while the tool, the
// panel and capture waited behind it. At 15 ms a second the same work spreads over minutes, at
// about one sixtieth of one core, beside what the launch, the sidecar's catch-ups and the
// checkpoints spend unbudgeted (at 25 ms a second the whole came to 12.6 s in five minutes), and a
// single deletion's scrub still runs at once from what was saved. Work that is asked to finish (a closing library's scrub) does not wait
// for the budget.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <mutex>

namespace tavlo {

class ContinuousClock;

class BackgroundBudget {
public:
    static constexpr Duration standardPerSecond = Duration::milliseconds(15);
    static constexpr Duration standardSaved = Duration::seconds(1);

    explicit BackgroundBudget(ContinuousClock& clock, Duration perSecond = standardPerSecond, Duration saved = standardSaved);

    // How long the next step waits before it starts: zero while the budget holds some.
    Duration waitBeforeStep();
    // What a step spent, in its thread's processor time.
    void charge(Duration spent);

    // Measures the calling thread's processor time from construction to destruction and charges
    // it; none when `budget` is null.
    class Charge {
    public:
        explicit Charge(BackgroundBudget* budget);
        ~Charge();
        Charge(const Charge&) = delete;
        Charge& operator=(const Charge&) = delete;

    private:
        BackgroundBudget* budget_;
        Duration started_;
    };

private:
    void refill();

    ContinuousClock& clock_;
    Duration perSecond_;
    Duration saved_;
    std::mutex mutex_;
    Duration balance_; // guarded by mutex_
    Duration refilledAt_; // guarded by mutex_
};

} // namespace tavlo
