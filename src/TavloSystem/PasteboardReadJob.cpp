#include "TavloSystem/PasteboardReadJob.h"

#include "TavloSupport/Log.h"
#include "TavloSystem/PasteboardError.h"

#include <cassert>

namespace tavlo {

namespace {

// The time-out as a timer delay: never negative, and capped at 2^62 ns so that adding it to
// the clock's current time cannot overflow.
Duration timerDelay(Duration timeout)
{
    constexpr Duration::Attoseconds attosecondsPerNanosecond = 1'000'000'000;
    constexpr Duration::Attoseconds largestNanoseconds = Duration::Attoseconds(1) << 62;
    Duration::Attoseconds nanoseconds = timeout.attosecondCount() / attosecondsPerNanosecond;
    if (nanoseconds < 0)
        nanoseconds = 0;
    if (nanoseconds > largestNanoseconds)
        nanoseconds = largestNanoseconds;
    return Duration::attoseconds(nanoseconds * attosecondsPerNanosecond);
}

} // namespace

PasteboardReadJob::PasteboardReadJob(ReadPolicy policy, ContinuousClock& clock, Purpose purpose, SkipPlanner skipPlanner,
                                     std::optional<AnnouncedChange> announced, AnnouncedRules announcedRules)
    : policy_(std::move(policy)), purpose_(purpose), skipPlanner_(std::move(skipPlanner)), announced_(announced),
      announcedRules_(std::move(announcedRules)), clock_(clock)
{
}

NoticeReading PasteboardReadJob::readingOfAnnouncedChange() const
{
    return announced_ ? announcedRules_.reading : NoticeReading::typesWithText;
}

std::set<std::string> PasteboardReadJob::skipTypes(const std::vector<std::vector<std::string>>& itemTypes) const
{
    if (!skipPlanner_)
        return policy_.skipTypes;
    std::set<std::string> declared;
    for (const std::vector<std::string>& types : itemTypes)
        declared.insert(types.begin(), types.end());
    std::set<std::string> skipped = skipPlanner_(declared);
    skipped.insert(policy_.skipTypes.begin(), policy_.skipTypes.end());
    return skipped;
}

void PasteboardReadJob::attach(Continuation continuation)
{
    std::optional<Outcome> early = state_.withLock([&](State& state) -> std::optional<Outcome> {
        if (state.earlyOutcome)
            return std::move(state.earlyOutcome);
        state.continuation = std::move(continuation);
        return std::nullopt;
    });
    if (early)
        continuation(std::move(*early));
}

bool PasteboardReadJob::finish(Outcome outcome)
{
    std::optional<Decision> decision = state_.withLock([&](State& state) -> std::optional<Decision> {
        if (state.finished)
            return std::nullopt;
        return decide(state, outcome);
    });
    if (!decision)
        return false;
    deliver(std::move(*decision), std::move(outcome));
    return true;
}

// A caller that has not attached yet finds the outcome kept for it when it does.
PasteboardReadJob::Decision PasteboardReadJob::decide(State& state, Outcome& outcome)
{
    state.finished = true;
    ++state.stage;
    Decision decision{std::exchange(state.timer, std::nullopt), std::exchange(state.continuation, nullptr)};
    if (!decision.continuation)
        state.earlyOutcome = std::move(outcome);
    return decision;
}

void PasteboardReadJob::deliver(Decision decision, Outcome outcome)
{
    if (decision.timer)
        clock_.cancelTimer(*decision.timer);
    if (decision.continuation)
        decision.continuation(std::move(outcome));
}

bool PasteboardReadJob::isFinished() const
{
    return state_.withLock([](const State& state) { return state.finished; });
}

void PasteboardReadJob::begin(std::int64_t changeCount, std::vector<std::string> declaredTypes, std::size_t itemCount)
{
    state_.withLock([&](State& state) {
        state.changeCount = changeCount;
        state.declaredTypes = std::move(declaredTypes);
        if (measures())
            state.sizes.reserve(itemCount);
        else
            state.items.reserve(itemCount);
    });
}

void PasteboardReadJob::appendItem()
{
    state_.withLock([this](State& state) {
        if (measures())
            state.sizes.emplace_back();
        else
            state.items.emplace_back();
    });
}

void PasteboardReadJob::appendRepresentation(std::string type, SharedBytes data)
{
    state_.withLock([&](State& state) {
        if (state.finished || state.items.empty())
            return;
        state.items.back().representations.push_back({std::move(type), std::move(data)});
    });
}

void PasteboardReadJob::appendRepresentationSize(std::string type, std::int64_t byteCount)
{
    state_.withLock([&](State& state) {
        if (state.finished || state.sizes.empty())
            return;
        state.sizes.back().push_back({std::move(type), byteCount});
    });
}

// What was gathered moves into the outcome, decided under the same lock: a time-out that comes
// meanwhile finds the job finished rather than its items gone, and a large list of files is never
// held twice.
void PasteboardReadJob::complete()
{
    Outcome outcome;
    std::optional<Decision> decision = state_.withLock([&](State& state) -> std::optional<Decision> {
        if (state.finished)
            return std::nullopt;
        if (measures())
            outcome = PasteboardMeasurement{state.changeCount, std::move(state.sizes)};
        else
            outcome = PasteboardSnapshot{state.changeCount, std::move(state.items), std::move(state.declaredTypes)};
        return decide(state, outcome);
    });
    if (decision)
        deliver(std::move(*decision), std::move(outcome));
}

void PasteboardReadJob::armTimeout()
{
    const Duration deadline = clock_.now() + timerDelay(policy_.timeout);
    std::optional<ContinuousClock::TimerID> previous;
    const std::optional<std::uint64_t> stage = state_.withLock([&](State& state) -> std::optional<std::uint64_t> {
        if (state.finished)
            return std::nullopt;
        previous = std::exchange(state.timer, std::nullopt);
        return ++state.stage;
    });
    if (previous)
        clock_.cancelTimer(*previous);
    if (!stage)
        return;
    const ContinuousClock::TimerID timer = clock_.scheduleAt(deadline, [weak = weak_from_this(), armed = *stage] {
        if (auto job = weak.lock())
            job->timeoutFired(armed);
    });
    // The timer may already have fired, or the job finished, while it was being scheduled; only
    // a still-current stage keeps the timer to cancel later.
    const bool kept = state_.withLock([&](State& state) {
        if (state.finished || state.stage != *stage)
            return false;
        state.timer = timer;
        return true;
    });
    if (!kept)
        clock_.cancelTimer(timer);
}

void PasteboardReadJob::timeoutFired(std::uint64_t stage)
{
    expire(stage);
}

void PasteboardReadJob::timeOutNow()
{
    expire(std::nullopt);
}

void PasteboardReadJob::expire(std::optional<std::uint64_t> stage)
{
    std::optional<PasteboardSnapshot> partial = state_.withLock([&](const State& state) -> std::optional<PasteboardSnapshot> {
        if (state.finished || (stage && state.stage != *stage))
            return std::nullopt;
        std::vector<PasteboardItemSnapshot> items = state.items;
        // An item whose reading had not produced anything yet is not part of what was read.
        if (!items.empty() && items.back().representations.empty())
            items.pop_back();
        return PasteboardSnapshot{state.changeCount, std::move(items), state.declaredTypes};
    });
    if (!partial)
        return;
    const std::size_t itemCount = partial->items.size();
    if (finish(std::make_exception_ptr(PasteboardError::readTimedOut(std::move(*partial)))))
        Log::logger(Log::Category::capture).notice("Pasteboard read timed out after {} item(s)", itemCount);
}

} // namespace tavlo
