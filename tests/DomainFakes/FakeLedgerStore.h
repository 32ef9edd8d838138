// An activity ledger in memory that records what it is asked: every appended entry in order, and
// the time of every prune. `entries` and `prune` answer as the ledger repository does; reading can
// be made to fail.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/LedgerStore.h"

#include <exception>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakeLedgerStore final : public LedgerStore {
public:
    // `entries` throws this from now on (none: it answers again).
    void setReadFailure(std::exception_ptr failure);

    Task<void> append(LedgerEntry entry) override;
    // Newest first; among equal times the later append first.
    Task<std::vector<LedgerEntry>> entries(Timestamp since, std::int64_t limit) override;
    // Entries exactly at `before` stay.
    Task<void> prune(Timestamp before) override;

    // The entries kept, in the order they were appended.
    std::vector<LedgerEntry> appended() const;
    // Their details, in the same order (an entry without one gives an empty text).
    std::vector<std::string> details() const;
    std::vector<Timestamp> prunes() const;

private:
    struct State {
        std::vector<LedgerEntry> entries;
        std::vector<Timestamp> prunes;
        std::exception_ptr readFailure;
    };

    Locked<State> state_;
};

} // namespace tavlo::testing
