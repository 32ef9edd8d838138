// The library's upkeep: the storage side of StoreMaintenance.
//
// Retention deletes the clips a policy no longer keeps, in write transactions of at most 500 clips
// so that ingest and edits get the writer between batches; its counts answer beforehand how many a
// sweep or an erase would take. Blob collection, vacuum, backup, the integrity check and the
// figures are the rest of the scheduler's and the backup schedule's work. The implementation is
// split by concern over MaintenanceRepository*.cpp.
//
// Deletions go through the clip repository's deleteClips, so every clip leaves the same tombstone
// whoever deletes it; change notices are published only once a batch has committed, released blob
// files are unlinked only after that commit, and the deleted-trace scrubber is scheduled once the
// last batch of a sweep has committed (every batch records the scrub as owed).
#pragma once

#include "Platform/Database/DatabaseValue.h"
#include "Platform/Log/Logger.h"
#include "TavloDomain/StoreMaintenance.h"
#include "TavloStorage/BlobStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class Connection;
class TavloDatabase;
class TimeSource;

class MaintenanceRepository final : public StoreMaintenance {
public:
    // The most clips one retention transaction deletes.
    static constexpr std::int64_t batchSize = 500;
    // Files in the blob store's temporary folder older than this are left from interrupted writes.
    static constexpr Duration staleTemporaryAge = Duration::seconds(3600);

    // `time` is read by blob collection only; retention takes its time as an argument.
    MaintenanceRepository(std::shared_ptr<TavloDatabase> db, BlobStore blobs, const TimeSource& time);

    Task<std::vector<ClipID>> expire(Timestamp now, RetentionPolicy policy) override;
    Task<std::int64_t> collectGarbage() override;
    Task<void> vacuum(std::int64_t pages) override;
    Task<void> backup(std::filesystem::path destination) override;
    Task<bool> checkIntegrity() override;
    Task<StoreStatistics> statistics() override;
    Task<std::set<std::string>> thumbnailKeysInUse() override;
    Task<std::int64_t> countExpirable(Timestamp now, RetentionPolicy policy) override;
    Task<std::int64_t> countErasable(Timestamp since) override;

private:
    // SQL over the clip alias `c` and its positional arguments.
    struct Condition {
        std::string sql;
        StatementArguments arguments;
    };

    // True for the clips the policy lets go at `now`: their own expiry has passed (protected or
    // not), or they are unprotected and older than the age that governs them.
    static Condition retentionCondition(Timestamp now, const RetentionPolicy& policy);
    // `now` minus the age, in whole milliseconds, held within 64 bits: an age beyond the range of
    // times reaches no clip, a negative one beyond it reaches every clip.
    static std::int64_t cutoff(Timestamp now, Duration age);
    // How many unprotected clips the count pass may delete in its next batch, read inside it.
    static std::int64_t batchLimit(Connection& connection, std::int64_t maxCount);

    // Deletes up to `limit` of the matching live clips, lowest in the recency order first, inside
    // the caller's write, and announces them once it commits. Gives their identifiers in order.
    std::vector<ClipID> deleteBatch(Connection& connection, std::int64_t limit, const Condition& condition, Timestamp now) const;
    // Runs batches until one deletes fewer than a full batch, appending the deleted identifiers.
    // Without `maxCount` every batch is a full one; with it the limit comes from batchLimit.
    Task<void> deleteInBatches(Timestamp now, Condition condition, std::optional<std::int64_t> maxCount,
                               std::vector<ClipID>* deleted) const;

    std::shared_ptr<TavloDatabase> db_;
    BlobStore blobs_;
    const TimeSource& time_;
    Logger logger_;
};

} // namespace tavlo
