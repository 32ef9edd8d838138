#include "TavloSystem/PasteboardNoticeReads.h"

#include "Platform/Concurrency/OnceWoken.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/PasteboardReadJob.h"
#include "TavloSystem/PasteboardReadProcedure.h"
#include "TavloSystem/PasteboardReadThread.h"

#include <algorithm>

namespace tavlo {

namespace {

std::int64_t byteSizeOf(const NoticedCopy& copy)
{
    std::int64_t bytes = 0;
    for (const PasteboardItemSnapshot& item : copy.snapshot.items)
        for (const PasteboardRepresentation& representation : item.representations)
            bytes += static_cast<std::int64_t>(representation.data.size());
    return bytes;
}

// What a notice read's outcome leaves to hold: its snapshot, or what it gathered before it timed
// out; nothing for a read that changed, was replaced or failed otherwise.
std::optional<NoticedCopy> noticedCopyOf(PasteboardReadJob::Outcome outcome)
{
    if (auto* read = std::get_if<PasteboardSnapshot>(&outcome))
        return NoticedCopy{std::move(*read), false};
    if (auto* failure = std::get_if<std::exception_ptr>(&outcome)) {
        try {
            std::rethrow_exception(*failure);
        } catch (const PasteboardError& error) {
            if (error.errorCase() == PasteboardError::Case::readTimedOut && error.partial())
                return NoticedCopy{*error.partial(), true};
        } catch (...) {
        }
    }
    return std::nullopt;
}

} // namespace

// One taker waiting for its changes to settle; woken once, by a settling read, a new plan or
// its deadline, whichever comes first.
struct PasteboardNoticeReads::Waiter : OnceWoken {
    std::int64_t through = 0;
};

class PasteboardNoticeReads::SettledAwaiter {
public:
    SettledAwaiter(PasteboardNoticeReads& reads, std::int64_t through, Duration limit)
        : reads_(reads), waiter_(std::make_shared<Waiter>()), limit_(limit)
    {
        waiter_->through = through;
    }

    bool await_ready() const noexcept { return false; }

    bool await_suspend(std::coroutine_handle<> awaiting)
    {
        waiter_->suspension.prepare(awaiting);
        const bool settled = reads_.state_.withLock([&](State& state) {
            if (isSettled(state, *waiter_))
                return true;
            state.waiters.push_back(waiter_);
            return false;
        });
        if (settled) {
            waiter_->wakeOnce();
        } else {
            timer_ = reads_.clock_.scheduleAt(reads_.clock_.now() + limit_, [waiter = waiter_] { waiter->wakeOnce(); });
        }
        return waiter_->suspension.finishSuspending();
    }

    void await_resume()
    {
        if (timer_)
            reads_.clock_.cancelTimer(*timer_);
        reads_.state_.withLock([&](State& state) { std::erase(state.waiters, waiter_); });
    }

private:
    PasteboardNoticeReads& reads_;
    std::shared_ptr<Waiter> waiter_;
    Duration limit_;
    std::optional<ContinuousClock::TimerID> timer_;
};

PasteboardNoticeReads::PasteboardNoticeReads(std::shared_ptr<PasteboardReadThread> reader, ContinuousClock& clock, NoticeAsker askOnNotice)
    : reader_(std::move(reader)), clock_(clock), askOnNotice_(std::move(askOnNotice))
{
}

void PasteboardNoticeReads::setPlan(std::optional<NoticeReadPlan> plan)
{
    std::vector<std::shared_ptr<Waiter>> ready = state_.withLock([&](State& state) {
        const bool ends = !plan;
        state.plan = std::move(plan);
        if (!ends)
            return std::vector<std::shared_ptr<Waiter>>{}; // reads under the former plan still count
        // Reads sent before the end hold nothing and settle nothing any more.
        ++state.planGeneration;
        state.held.clear();
        state.heldBytes = 0;
        state.settledThrough = std::max(state.settledThrough, state.requestedThrough);
        return readyWaiters(state);
    });
    wake(ready);
}

void PasteboardNoticeReads::changed(AnnouncedChange change)
{
    const std::int64_t count = change.count;
    std::optional<NoticeReadPlan> plan;
    std::vector<std::shared_ptr<Waiter>> ready;
    const std::uint64_t generation = state_.withLock([&](State& state) {
        state.announcedThrough = std::max(state.announcedThrough, count);
        if (state.plan) {
            plan = state.plan;
            state.requestedThrough = std::max(state.requestedThrough, count);
        }
        ready = readyWaiters(state);
        return state.planGeneration;
    });
    wake(ready);
    if (!plan)
        return;
    // Decided once, here: the owner is asked nothing before the plan has decided.
    const NoticeReading reading = plan->readingOf ? plan->readingOf(count) : NoticeReading::typesWithText;
    if (reading != NoticeReading::nothing && askOnNotice_)
        askOnNotice_(announcedRead(change.owner, reading, plan->policy));
    auto job = std::make_shared<PasteboardReadJob>(std::move(plan->policy), clock_, PasteboardReadJob::Purpose::read,
                                                   std::move(plan->skipTypes), change, PasteboardReadJob::AnnouncedRules{reading});
    job->attach([weak = weak_from_this(), generation, count](PasteboardReadJob::Outcome outcome) {
        const std::shared_ptr<PasteboardNoticeReads> self = weak.lock();
        if (!self)
            return;
        self->settle(generation, count, noticedCopyOf(std::move(outcome)));
    });
    reader_->submitNoticeRead(std::move(job));
}

void PasteboardNoticeReads::settle(std::uint64_t generation, std::int64_t noticed, std::optional<NoticedCopy> copy)
{
    std::vector<std::shared_ptr<Waiter>> ready = state_.withLock([&](State& state) {
        if (generation != state.planGeneration)
            return std::vector<std::shared_ptr<Waiter>>{};
        state.settledThrough = std::max(state.settledThrough, noticed);
        if (copy) {
            const PasteboardSnapshot& snapshot = copy->snapshot;
            state.settledThrough = std::max(state.settledThrough, snapshot.changeCount);
            // A change whose types were not listed yet is left to capture's own read, which
            // retries it while its owner gets ready.
            if (!snapshot.declaredTypes.empty() && snapshot.changeCount > state.takenThrough)
                hold(state, std::move(*copy));
        }
        return readyWaiters(state);
    });
    wake(ready);
}

void PasteboardNoticeReads::hold(State& state, NoticedCopy copy)
{
    const std::int64_t changeCount = copy.snapshot.changeCount;
    const auto later = std::find_if(state.held.begin(), state.held.end(),
                                    [&](const NoticedCopy& held) { return held.snapshot.changeCount >= changeCount; });
    if (later != state.held.end() && later->snapshot.changeCount == changeCount)
        return; // read twice: the first read of a change stands
    state.heldBytes += byteSizeOf(copy);
    state.held.insert(later, std::move(copy));
    while (state.held.size() > 1 && (state.held.size() > heldCopyLimit || state.heldBytes > heldByteLimit)) {
        state.heldBytes -= byteSizeOf(state.held.front());
        state.held.pop_front();
    }
}

std::vector<std::shared_ptr<PasteboardNoticeReads::Waiter>> PasteboardNoticeReads::readyWaiters(State& state)
{
    std::vector<std::shared_ptr<Waiter>> ready;
    std::erase_if(state.waiters, [&](const std::shared_ptr<Waiter>& waiter) {
        const bool settled = isSettled(state, *waiter);
        if (settled)
            ready.push_back(waiter);
        return settled;
    });
    return ready;
}

// A change counted but not yet announced to the reads will be in a moment (the watcher counts
// it first): a taker that went by the reads requested so far would read that change itself while
// its read on notice runs, and its owner would serve the copy twice.
bool PasteboardNoticeReads::isSettled(const State& state, const Waiter& waiter)
{
    if (!state.plan)
        return true;
    return state.announcedThrough >= waiter.through && state.settledThrough >= std::min(waiter.through, state.requestedThrough);
}

void PasteboardNoticeReads::wake(const std::vector<std::shared_ptr<Waiter>>& waiters)
{
    for (const std::shared_ptr<Waiter>& waiter : waiters)
        waiter->wakeOnce();
}

Task<std::vector<NoticedCopy>> PasteboardNoticeReads::take(std::int64_t after, std::int64_t through)
{
    const std::optional<Duration> limit = state_.withLock([](const State& state) -> std::optional<Duration> {
        if (!state.plan)
            return std::nullopt;
        return state.plan->policy.timeout + settleMargin;
    });
    if (!limit)
        co_return std::vector<NoticedCopy>{};
    co_await SettledAwaiter(*this, through, *limit);

    co_return state_.withLock([&](State& state) {
        std::vector<NoticedCopy> taken;
        state.takenThrough = std::max(state.takenThrough, through);
        while (!state.held.empty() && state.held.front().snapshot.changeCount <= through) {
            state.heldBytes -= byteSizeOf(state.held.front());
            if (state.held.front().snapshot.changeCount > after)
                taken.push_back(std::move(state.held.front()));
            state.held.pop_front();
        }
        return taken;
    });
}

} // namespace tavlo
