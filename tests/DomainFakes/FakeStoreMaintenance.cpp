/*
 * Logs each maintenance call and answers from one locked state that the test fills in beforehand.
 * Expiring is the scripted part: it logs itself, takes the hold if one is set, waits, and only
 * then takes the next outcome from the queue. The other operations answer at once, with fixed
 * values or with what the test set. No lock is held across a wait.
 */
#include "DomainFakes/FakeStoreMaintenance.h"

#include <algorithm>

namespace tavlo::testing {

void FakeStoreMaintenance::queueExpired(std::vector<ClipID> clips)
{
    state_.withLock([&clips](State& state) { state.expireOutcomes.emplace_back(std::move(clips)); });
}

// The failure must not be null, because expire passes it to std::rethrow_exception.
void FakeStoreMaintenance::queueExpireFailure(std::exception_ptr failure)
{
    state_.withLock([&failure](State& state) { state.expireOutcomes.emplace_back(std::move(failure)); });
}

void FakeStoreMaintenance::holdExpire()
{
    // The two halves go separate ways: the next expire takes the stream to wait on, and
    // releaseExpire takes the other half to wake it.
    auto [gate, release] = AsyncStream<bool>::make();
    state_.withLock([&](State& state) {
        state.expireGate.emplace(std::move(gate));
        state.gateRelease = release;
    });
}

void FakeStoreMaintenance::releaseExpire()
{
    // Taking the release half out makes a second release, or one without a hold, do nothing. The
    // yield happens after the lock is let go, so a resumed expire can take it.
    const auto release = state_.withLock([](State& state) { return std::exchange(state.gateRelease, std::nullopt); });
    if (release)
        release->yield(true);
}

void FakeStoreMaintenance::setClipCount(std::int64_t count)
{
    state_.withLock([count](State& state) { state.clipCount = count; });
}

void FakeStoreMaintenance::setThumbnailKeysInUse(std::set<std::string> keys)
{
    state_.withLock([&keys](State& state) { state.thumbnailKeys = std::move(keys); });
}

std::vector<std::string> FakeStoreMaintenance::calls() const
{
    return state_.withLock([](const State& state) { return state.calls; });
}

// Compares whole log lines, so a vacuum of 64 pages is found as "vacuum:64" and not as "vacuum".
std::size_t FakeStoreMaintenance::callCount(const std::string& name) const
{
    const std::vector<std::string> logged = calls();
    return static_cast<std::size_t>(std::count(logged.begin(), logged.end(), name));
}

std::vector<Timestamp> FakeStoreMaintenance::expireTimes() const
{
    return state_.withLock([](const State& state) { return state.expireTimes; });
}

void FakeStoreMaintenance::log(std::string call)
{
    state_.withLock([&call](State& state) { state.calls.push_back(std::move(call)); });
}

Task<std::vector<ClipID>> FakeStoreMaintenance::expire(Timestamp now, RetentionPolicy)
{
    log("expire");
    std::optional<AsyncStream<bool>> gate = state_.withLock([now](State& state) {
        state.expireTimes.push_back(now);
        // The hold is removed as it is taken, so it stops one expire only; a later one runs
        // straight through.
        return std::exchange(state.expireGate, std::nullopt);
    });
    if (gate)
        co_await gate->next();
    // The outcome is chosen after the wait, so one queued during a hold still counts. If a second
    // expire runs while the first is held, the second gets the front outcome and the first the one
    // behind it.
    ExpireOutcome outcome = state_.withLock([](State& state) {
        if (state.expireOutcomes.empty())
            return ExpireOutcome(std::vector<ClipID>{});
        ExpireOutcome next = std::move(state.expireOutcomes.front());
        state.expireOutcomes.pop_front();
        return next;
    });
    if (auto* failure = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*failure);
    co_return std::get<std::vector<ClipID>>(std::move(outcome));
}

Task<std::int64_t> FakeStoreMaintenance::collectGarbage()
{
    log("collectGarbage");
    co_return 0;
}

Task<void> FakeStoreMaintenance::vacuum(std::int64_t pages)
{
    log("vacuum:" + std::to_string(pages));
    co_return;
}

Task<void> FakeStoreMaintenance::backup(std::filesystem::path)
{
    log("backup");
    co_return;
}

Task<bool> FakeStoreMaintenance::checkIntegrity()
{
    log("checkIntegrity");
    co_return true;
}

Task<StoreStatistics> FakeStoreMaintenance::statistics()
{
    log("statistics");
    co_return StoreStatistics{state_.withLock([](const State& state) { return state.clipCount; }), 0, 0, {}};
}

Task<std::set<std::string>> FakeStoreMaintenance::thumbnailKeysInUse()
{
    log("thumbnailKeysInUse");
    co_return state_.withLock([](const State& state) { return state.thumbnailKeys; });
}

Task<std::int64_t> FakeStoreMaintenance::countExpirable(Timestamp, RetentionPolicy)
{
    log("countExpirable");
    co_return 0;
}

Task<std::int64_t> FakeStoreMaintenance::countErasable(Timestamp)
{
    log("countErasable");
    co_return 0;
}

} // namespace tavlo::testing
