// The activity ledger of privacy-relevant events. The ledger repository implements it.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/LedgerEntry.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <vector>

namespace tavlo {

class LedgerStore {
public:
    virtual ~LedgerStore() = default;

    // Appends one entry. It never fails towards the caller: the implementation logs a failure. The
    // entry takes its place among the library's writes when the task starts, before it first
    // suspends, so a caller may start it and go on without waiting (startDetached): it still lands
    // before any write asked for afterwards.
    virtual Task<void> append(LedgerEntry entry) = 0;
    // The entries at or after `since`, newest first, at most `limit` (none for a limit below 1);
    // throws on failure.
    virtual Task<std::vector<LedgerEntry>> entries(Timestamp since, std::int64_t limit) = 0;
    // Deletes every entry older than `before`; throws on failure.
    virtual Task<void> prune(Timestamp before) = 0;
};

} // namespace tavlo
