// How often script reads reach the activity ledger: at most one record per key in any 60 seconds,
// so a script that polls the clip list does not flood the ledger.
//
// Instants come from a continuous clock, which neither jumps with the wall clock nor stops in
// sleep. Not thread-safe: its one owner keeps it on the main executor.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <map>
#include <string>

namespace tavlo {

class ScriptingLedgerWindow {
public:
    static constexpr Duration window = Duration::seconds(60);

    // True, noting `now` for the key, when the key was never recorded or last recorded at least
    // 60 seconds before `now`; false, changing nothing, otherwise.
    bool shouldRecord(const std::string& key, Duration now);

private:
    std::map<std::string, Duration, std::less<>> lastRecorded_;
};

} // namespace tavlo
