// The main-thread model through which the privacy-ledger viewer reads the ledger: the entries of a
// period, newest first (at most 5,000), how many of them are network requests, and the entries and
// counts by category. A failed load keeps the previous entries and says why in `issue` until the
// next successful load. Without a store (a preview built from entries) loading does nothing.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/LedgerCategory.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloDomain/LedgerStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class LedgerModel final {
public:
    static constexpr std::int64_t loadLimit = 5'000;

    explicit LedgerModel(std::shared_ptr<LedgerStore> store);
    // For previews: the entries as given, no store.
    explicit LedgerModel(std::vector<LedgerEntry> entries);

    Observable<std::vector<LedgerEntry>> entries; // newest first
    Observable<std::int64_t> networkRequestCount;
    Observable<std::optional<UserFacingIssue>> issue; // why the last load failed

    // Reloads the entries at or after `since`.
    Task<void> load(Timestamp since);
    // All entries without a category, else those of the category, in the list's order.
    std::vector<LedgerEntry> entriesIn(std::optional<LedgerCategory> category) const;
    // The number of entries per category; a category without entries has no key.
    std::map<LedgerCategory, std::int64_t> counts() const;

private:
    std::shared_ptr<LedgerStore> store_;
};

} // namespace tavlo
