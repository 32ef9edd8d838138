// The privacy ledger on disk: the storage side of LedgerStore, one row of `ledger_event` per entry.
//
// Capture, privacy, the activity ledger and updates append; the ledger model and diagnostics read;
// maintenance prunes by the user's retention setting. Appends and prunes are writes on the
// library's single writer, reads see the last committed snapshot. An append never fails towards
// its caller: a lost entry is worth a log line, not a failed capture or paste.
#pragma once

#include "TavloDomain/LedgerStore.h"

#include <memory>

namespace tavlo {

class TavloDatabase;

class LedgerRepository final : public LedgerStore {
public:
    explicit LedgerRepository(std::shared_ptr<TavloDatabase> db);

    // A failed insert is logged under "privacy" with the entry's kind and the error's type name.
    Task<void> append(LedgerEntry entry) override;
    // Newest first; among equal times the later append first. Rows of kinds this version does not
    // know are skipped, so fewer than `limit` entries may come back although older ones exist.
    Task<std::vector<LedgerEntry>> entries(Timestamp since, std::int64_t limit) override;
    // Entries exactly at `before` stay.
    Task<void> prune(Timestamp before) override;

private:
    std::shared_ptr<TavloDatabase> db_;
};

} // namespace tavlo
