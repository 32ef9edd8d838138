// Retention, clean-up, backup and health of the library. The maintenance repository implements it;
// every operation is asynchronous and throws on failure.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloDomain/StoreStatistics.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tavlo {

class StoreMaintenance {
public:
    virtual ~StoreMaintenance() = default;

    // Deletes the clips the policy lets go at `now` and gives their identifiers.
    virtual Task<std::vector<ClipID>> expire(Timestamp now, RetentionPolicy policy) = 0;
    // Removes blob files and records nothing references any more; gives how many files went.
    virtual Task<std::int64_t> collectGarbage() = 0;
    // Returns up to that many free pages of the database file to the file system (0: all of them).
    virtual Task<void> vacuum(std::int64_t pages) = 0;
    // Writes a consistent copy of the library database to the file, replacing it only once the copy
    // is complete.
    virtual Task<void> backup(std::filesystem::path destination) = 0;
    // Whether the database passes its quick integrity check.
    virtual Task<bool> checkIntegrity() = 0;
    virtual Task<StoreStatistics> statistics() = 0;
    // The thumbnail keys live clips still use.
    virtual Task<std::set<std::string>> thumbnailKeysInUse() = 0;
    // How many clips `expire` would delete with the same arguments.
    virtual Task<std::int64_t> countExpirable(Timestamp now, RetentionPolicy policy) = 0;
    // How many clips the clip store's eraseHistory would delete with the same time.
    virtual Task<std::int64_t> countErasable(Timestamp since) = 0;
};

} // namespace tavlo
