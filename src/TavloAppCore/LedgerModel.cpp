/*
 * Loads ledger entries from the store, publishes them through observables and answers category
 * questions from the published list without asking the store again. A load changes the list and
 * the count only after the store has answered, so a failed query touches `issue` alone.
 */
#include "TavloAppCore/LedgerModel.h"

#include <algorithm>

namespace tavlo {
namespace {

std::int64_t networkRequestsAmong(const std::vector<LedgerEntry>& entries)
{
    return std::count_if(entries.begin(), entries.end(),
                         [](const LedgerEntry& entry) { return entry.kind == LedgerEntry::Kind::networkRequest; });
}

} // namespace

LedgerModel::LedgerModel(std::shared_ptr<LedgerStore> store) : store_(std::move(store))
{
}

// The count is taken in the initialiser, before the body moves the parameter away.
LedgerModel::LedgerModel(std::vector<LedgerEntry> entries) : networkRequestCount(networkRequestsAmong(entries))
{
    this->entries.set(std::move(entries));
}

Task<void> LedgerModel::load(Timestamp since)
{
    if (!store_)
        co_return;
    std::vector<LedgerEntry> loaded;
    try {
        loaded = co_await store_->entries(since, loadLimit);
    } catch (...) {
        issue.set(UserFacingIssue::classify(std::current_exception()));
        co_return;
    }
    // Newest first; entries of one time keep the store's order.
    std::stable_sort(loaded.begin(), loaded.end(), [](const LedgerEntry& left, const LedgerEntry& right) { return left.at > right.at; });
    networkRequestCount.set(networkRequestsAmong(loaded));
    entries.set(std::move(loaded));
    issue.set(std::nullopt);
}

std::vector<LedgerEntry> LedgerModel::entriesIn(std::optional<LedgerCategory> category) const
{
    // A copy, so that filtering leaves the published list as it was.
    std::vector<LedgerEntry> all = entries.get();
    if (!category)
        return all;
    std::erase_if(all, [&](const LedgerEntry& entry) { return categoryOf(entry.kind) != *category; });
    return all;
}

std::map<LedgerCategory, std::int64_t> LedgerModel::counts() const
{
    std::map<LedgerCategory, std::int64_t> counts;
    // A missing key starts at zero: two captured entries and one masked give saved 2 and masked 1.
    for (const LedgerEntry& entry : entries.get())
        ++counts[categoryOf(entry.kind)];
    return counts;
}

} // namespace tavlo
