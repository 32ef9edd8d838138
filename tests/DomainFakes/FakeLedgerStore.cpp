/*
 * Keeps entries in append order in one locked state and sorts only copies, so reading does not
 * disturb the order that `appended` and `details` report. Pruning really removes entries, which
 * are then gone from those lists too.
 */
#include "DomainFakes/FakeLedgerStore.h"

#include <algorithm>
#include <iterator>

namespace tavlo::testing {

Task<void> FakeLedgerStore::append(LedgerEntry entry)
{
    state_.withLock([&entry](State& state) { state.entries.push_back(std::move(entry)); });
    co_return;
}

void FakeLedgerStore::setReadFailure(std::exception_ptr failure)
{
    state_.withLock([&failure](State& state) { state.readFailure = std::move(failure); });
}

Task<std::vector<LedgerEntry>> FakeLedgerStore::entries(Timestamp since, std::int64_t limit)
{
    // Copied out under the lock and rethrown outside it; the failure stays set for later reads.
    const std::exception_ptr failure = state_.withLock([](const State& state) { return state.readFailure; });
    if (failure)
        std::rethrow_exception(failure);
    std::vector<LedgerEntry> found;
    const std::vector<LedgerEntry> kept = appended();
    // Reading backwards and then sorting stably puts the later of two equal times first: A at 5, B
    // at 7 and C at 5 are read as C, B, A and sorted to B, C, A.
    std::copy_if(kept.rbegin(), kept.rend(), std::back_inserter(found), [since](const LedgerEntry& entry) { return entry.at >= since; });
    std::stable_sort(found.begin(), found.end(), [](const LedgerEntry& a, const LedgerEntry& b) { return a.at > b.at; });
    const auto count = std::clamp<std::int64_t>(limit, 0, static_cast<std::int64_t>(found.size()));
    found.erase(found.begin() + count, found.end());
    co_return found;
}

Task<void> FakeLedgerStore::prune(Timestamp before)
{
    state_.withLock([before](State& state) {
        state.prunes.push_back(before);
        std::erase_if(state.entries, [before](const LedgerEntry& entry) { return entry.at < before; });
    });
    co_return;
}

std::vector<LedgerEntry> FakeLedgerStore::appended() const
{
    return state_.withLock([](const State& state) { return state.entries; });
}

std::vector<std::string> FakeLedgerStore::details() const
{
    std::vector<std::string> details;
    for (const LedgerEntry& entry : appended())
        details.push_back(entry.detail.value_or(""));
    return details;
}

std::vector<Timestamp> FakeLedgerStore::prunes() const
{
    return state_.withLock([](const State& state) { return state.prunes; });
}

} // namespace tavlo::testing
