/*
 * Plays a clipboard from one locked state that holds the items, the change count and the failures
 * a test has set. `copy` and an accepted `write` replace the items and raise the count, while
 * `fillIn` replaces them under the same count. `copyAnnounced` adds an immediate read by the plan
 * given to `readOnNotice` and keeps the result until `noticedCopies` collects it. Reads and writes
 * decide their outcome under the lock and throw only after leaving it.
 */
#include "SystemFakes/FakePasteboard.h"

#include "Platform/Concurrency/Spawn.h"

#include <algorithm>
#include <set>

namespace tavlo::testing {

void FakePasteboard::copy(std::vector<PasteboardItemSnapshot> items)
{
    // Count and items change under one lock, so no read can pair the new count with the old items.
    state_.withLock([&](State& state) {
        ++state.changeCount;
        state.items = std::move(items);
    });
}

void FakePasteboard::setOwnerWindow(std::optional<std::uint32_t> window)
{
    state_.withLock([&](State& state) { state.ownerWindow = window; });
}

Task<std::optional<std::uint32_t>> FakePasteboard::ownerWindow(std::int64_t /*changeCount*/)
{
    // The change count is ignored: the window set last is the answer for any copy.
    co_return state_.withLock([](const State& state) { return state.ownerWindow; });
}

void FakePasteboard::copyAnnounced(std::vector<PasteboardItemSnapshot> items)
{
    // The types are gathered first because `items` is moved away by the copy below.
    std::set<std::string> declared;
    for (const PasteboardItemSnapshot& item : items)
        for (const PasteboardRepresentation& representation : item.representations)
            declared.insert(representation.type);
    copy(std::move(items));
    // Taken after the copy, so the plan judges the new count. The plan is copied out because its
    // callbacks and `read`, which takes the lock itself, must run without the lock held.
    const auto [plan, count] = state_.withLock([](const State& state) { return std::make_pair(state.noticePlan, state.changeCount); });
    if (!plan || (plan->readingOf && plan->readingOf(count) == NoticeReading::nothing))
        return;
    // A copy of the policy, so the types skipped for this one copy do not pile up in the stored
    // plan.
    ReadPolicy policy = plan->policy;
    if (plan->skipTypes)
        policy.skipTypes.merge(plan->skipTypes(declared));
    NoticedCopy noticed;
    try {
        // Waits for the read to end, so the noticed copy is stored before `copyAnnounced` returns.
        noticed.snapshot = syncWait(read(std::move(policy)));
    } catch (const PasteboardError& error) {
        // Only a time-out still leaves a noticed copy, made of the partial snapshot and flagged
        // true; after another pasteboard error nothing is kept.
        if (error.errorCase() != PasteboardError::Case::readTimedOut)
            return;
        noticed = {*error.partial(), true};
    }
    state_.withLock([&](State& state) { state.noticed.push_back(std::move(noticed)); });
}

void FakePasteboard::readOnNotice(std::optional<NoticeReadPlan> plan)
{
    state_.withLock([&](State& state) {
        // Ending the plan drops copies not yet collected, whereas replacing it with another keeps
        // them.
        if (!plan)
            state.noticed.clear();
        state.noticePlan = std::move(plan);
    });
}

Task<std::vector<NoticedCopy>> FakePasteboard::noticedCopies(std::int64_t after, std::int64_t through)
{
    co_return state_.withLock([&](State& state) {
        std::vector<NoticedCopy> taken;
        // The range excludes `after` and includes `through`. With copies 3, 4, 5 and 6, a call for
        // after 3 through 5 returns 4 and 5, drops 3 and keeps 6 for later.
        for (NoticedCopy& copy : state.noticed)
            if (copy.snapshot.changeCount > after && copy.snapshot.changeCount <= through)
                taken.push_back(std::move(copy));
        // Also looks at entries just moved from, so it relies on the move leaving their change
        // count in place.
        std::erase_if(state.noticed, [&](const NoticedCopy& copy) { return copy.snapshot.changeCount <= through; });
        return taken;
    });
}

void FakePasteboard::fillIn(std::vector<PasteboardItemSnapshot> items)
{
    // The count stays as it is, so a reader that compares counts sees no new copy.
    state_.withLock([&](State& state) { state.items = std::move(items); });
}

void FakePasteboard::setAccessState(PasteboardAccessState access)
{
    state_.withLock([&](State& state) { state.accessState = access; });
}

void FakePasteboard::setDetectedPatterns(DetectedPatterns patterns)
{
    // Set apart from the items: no pattern is worked out from their content.
    state_.withLock([&](State& state) { state.patterns = patterns; });
}

void FakePasteboard::setReadError(std::optional<PasteboardError> error)
{
    state_.withLock([&](State& state) { state.readError = std::move(error); });
}

void FakePasteboard::setReadTimeout(std::optional<std::size_t> representationsBeforeTimeout)
{
    state_.withLock([&](State& state) { state.readTimeout = representationsBeforeTimeout; });
}

void FakePasteboard::setRefusesWrites(bool refuses)
{
    state_.withLock([&](State& state) { state.refusesWrites = refuses; });
}

void FakePasteboard::setUnreadDeclaredTypes(std::vector<std::string> types)
{
    state_.withLock([&](State& state) { state.unreadDeclaredTypes = std::move(types); });
}

std::vector<FakePasteboard::Write> FakePasteboard::writes() const
{
    return state_.withLock([](const State& state) { return state.writes; });
}

std::vector<std::string> FakePasteboard::deliveredTypes() const
{
    return state_.withLock([](const State& state) { return state.deliveredTypes; });
}

std::vector<ReadPolicy> FakePasteboard::readPolicies() const
{
    return state_.withLock([](const State& state) { return state.readPolicies; });
}

std::vector<ReadPolicy> FakePasteboard::measurePolicies() const
{
    return state_.withLock([](const State& state) { return state.measurePolicies; });
}

std::int64_t FakePasteboard::currentChangeCount() const
{
    return state_.withLock([](const State& state) { return state.changeCount; });
}

int FakePasteboard::changeCountReads() const
{
    return state_.withLock([](const State& state) { return state.changeCountReads; });
}

Task<std::int64_t> FakePasteboard::changeCount()
{
    co_return state_.withLock([](State& state) {
        // Only this call is counted; `currentChangeCount` lets a test look without disturbing the
        // number.
        ++state.changeCountReads;
        return state.changeCount;
    });
}

Task<PasteboardAccessState> FakePasteboard::accessState()
{
    co_return state_.withLock([](const State& state) { return state.accessState; });
}

Task<std::vector<std::vector<std::string>>> FakePasteboard::declaredTypes()
{
    co_return state_.withLock([](const State& state) {
        std::vector<std::vector<std::string>> types;
        for (const PasteboardItemSnapshot& item : state.items) {
            // An item without representations still gets its own, empty list.
            types.emplace_back();
            for (const PasteboardRepresentation& representation : item.representations)
                types.back().push_back(representation.type);
        }
        return types;
    });
}

Task<PasteboardSnapshot> FakePasteboard::read(ReadPolicy policy)
{
    auto [snapshot, error] = state_.withLock([&](State& state) {
        // Recorded first, so reads that fail are listed, as are those made by `copyAnnounced`.
        state.readPolicies.push_back(policy);
        PasteboardSnapshot read{state.changeCount, {}, {}};
        std::int64_t total = 0;
        std::size_t delivered = 0;
        bool timedOut = false;
        for (const PasteboardItemSnapshot& item : state.items) {
            // Added even if all its representations are skipped, which keeps positions in step
            // with the stored items.
            read.items.emplace_back();
            for (const PasteboardRepresentation& representation : item.representations) {
                // Done before the limits, so a skipped type is still declared, once, in order of
                // first appearance.
                if (std::find(read.declaredTypes.begin(), read.declaredTypes.end(), representation.type) == read.declaredTypes.end())
                    read.declaredTypes.push_back(representation.type);
                const auto size = static_cast<std::int64_t>(representation.data.size());
                // A representation that does not fit is passed over and smaller ones after it may
                // still fit. With a total limit of 10 and sizes 6, 5 and 4, the 6 and the 4 are
                // read, as 6 + 5 is over and 6 + 4 is exactly 10.
                if (timedOut || policy.skipTypes.contains(representation.type) || size > policy.maxBytesPerRepresentation
                    || total + size > policy.maxBytesTotal)
                    continue;
                // With a time-out after 2, the third representation that passes the limits trips
                // it, and the rest, in later items too, are only declared. Skipped ones do not use
                // up the number.
                if (state.readTimeout && delivered == *state.readTimeout) {
                    timedOut = true;
                    continue;
                }
                total += size;
                ++delivered;
                state.deliveredTypes.push_back(representation.type);
                read.items.back().representations.push_back(representation);
            }
        }
        read.declaredTypes.insert(read.declaredTypes.end(), state.unreadDeclaredTypes.begin(), state.unreadDeclaredTypes.end());
        // A set error wins over the time-out. A set time-out fails the read even if its number was
        // never reached: after 5 with two representations, both are in the partial snapshot.
        std::optional<PasteboardError> failure = state.readError;
        if (!failure && state.readTimeout)
            failure = PasteboardError::readTimedOut(read);
        return std::make_pair(std::move(read), std::move(failure));
    });
    if (error)
        throw *error;
    co_return snapshot;
}

Task<PasteboardMeasurement> FakePasteboard::measure(ReadPolicy policy)
{
    auto [measurement, error] = state_.withLock([&](State& state) {
        state.measurePolicies.push_back(policy);
        PasteboardMeasurement measured{state.changeCount, {}};
        for (const PasteboardItemSnapshot& item : state.items) {
            measured.items.emplace_back();
            for (const PasteboardRepresentation& representation : item.representations) {
                // Only the skipped types apply here; the byte limits of the policy do not, so
                // oversized representations are measured too.
                if (!policy.skipTypes.contains(representation.type))
                    measured.items.back().push_back({representation.type, static_cast<std::int64_t>(representation.data.size())});
            }
        }
        // Any set time-out fails the measurement, whatever its number, and the error carries no
        // partial content.
        std::optional<PasteboardError> failure = state.readError;
        if (!failure && state.readTimeout)
            failure = PasteboardError::readTimedOut({});
        return std::make_pair(std::move(measured), std::move(failure));
    });
    if (error)
        throw *error;
    co_return measurement;
}

Task<std::int64_t> FakePasteboard::write(PasteboardPayload payload, OwnWriteMarker marker)
{
    const std::optional<std::int64_t> count = state_.withLock([&](State& state) -> std::optional<std::int64_t> {
        // A refused write leaves no trace: it is not recorded, and items and count stay the same.
        if (state.refusesWrites)
            return std::nullopt;
        state.writes.push_back({payload, marker});
        // An empty payload becomes one empty item, so the marker types have an item to sit on. The
        // recorded write keeps the payload as it was passed.
        state.items = payload.items.empty() ? std::vector<PasteboardItemSnapshot>(1) : payload.items;
        for (PasteboardItemSnapshot& item : state.items) {
            // Looks at the item afresh on each call, so it also sees a type added just before. A
            // type the payload already carries keeps its own data.
            auto carries = [&](const std::string& type) {
                return std::any_of(item.representations.begin(), item.representations.end(),
                                   [&](const PasteboardRepresentation& representation) { return representation.type == type; });
            };
            if (!carries(marker.ownType))
                item.representations.push_back({marker.ownType, {}});
            if (!carries("org.nspasteboard.source"))
                item.representations.push_back({"org.nspasteboard.source", {marker.sourceBundleID.begin(), marker.sourceBundleID.end()}});
        }
        return ++state.changeCount;
    });
    if (!count)
        throw PasteboardError::writeFailed();
    co_return *count;
}

void FakePasteboard::setWriteTaken(bool taken)
{
    // Neither `write` nor `read` changes this flag; the answer stays until the test sets another.
    state_.withLock([taken](State& state) { state.writeTaken = taken; });
}

Task<bool> FakePasteboard::ownWriteWasTaken()
{
    co_return state_.withLock([](const State& state) { return state.writeTaken; });
}

Task<DetectedPatterns> FakePasteboard::detectedPatterns()
{
    co_return state_.withLock([](const State& state) { return state.patterns; });
}

} // namespace tavlo::testing
