// Blob collection and incremental vacuum: giving back what nothing uses any more.
#include "TavloStorage/MaintenanceRepository.h"

#include "Platform/Database/Connection.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/LogBound.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace tavlo {

namespace {

// Every hash a row still names: representations, edited originals and file snapshots.
constexpr std::string_view referencedHashes = "SELECT blob_hash FROM representation WHERE blob_hash IS NOT NULL\n"
                                              "UNION SELECT blob_hash FROM clip_original WHERE blob_hash IS NOT NULL\n"
                                              "UNION SELECT snapshot_blob_hash FROM file_ref WHERE snapshot_blob_hash IS NOT NULL";

// Free pages given back per write when all of them are asked for: about a megabyte moved.
constexpr std::int64_t vacuumStepPages = 256;

} // namespace

Task<std::int64_t> MaintenanceRepository::collectGarbage()
{
    const Timestamp now = time_.now();
    // The whole run holds the writer: clip writes store blob files inside their transactions, so
    // no file can gain a reference between the listing and the removal.
    const std::int64_t removed = co_await db_->writer().write([&](Connection& connection) {
        std::unordered_set<Digest> referenced;
        {
            Statement rows = connection.query(referencedHashes);
            while (rows.step())
                referenced.insert(Digest::decoded(rows.blob(0)));
        }
        connection.execute("DELETE FROM blob WHERE hash NOT IN (" + std::string(referencedHashes) + ")");

        std::vector<Digest> unreferenced;
        for (const Digest& digest : blobs_.allDigests()) {
            if (!referenced.contains(digest))
                unreferenced.push_back(digest);
        }
        const auto count = static_cast<std::int64_t>(unreferenced.size());
        // Unlinked right after the commit, still before the next write: a rollback keeps the rows
        // and their files together.
        blobs_.deleteAfterCommit(connection, std::move(unreferenced));
        blobs_.removeStaleTemporaries(now, staleTemporaryAge);
        return count;
    });
    if (removed > 0)
        logger_.info("Blob GC removed {} files", removed);
    co_return removed;
}

Task<void> MaintenanceRepository::vacuum(std::int64_t pages)
{
    // At most `vacuumStepPages` per write, so that each holds the writer briefly: the pages that
    // full-text merges free run to tens of thousands in a large library, and moving them in one
    // statement kept copies waiting for seconds. 0 or less asks for every free page.
    const bool everyPage = pages <= 0;
    for (std::int64_t left = pages; everyPage || left > 0;) {
        const std::int64_t step = everyPage ? vacuumStepPages : std::min(left, vacuumStepPages);
        co_await LogBound::waitBeforeStep(db_->writerWhileOpen(), db_->pacingClock());
        // A library about to close leaves its free pages to the next pass.
        if (db_->traceScrubber().isClosing())
            break;
        const bool freePagesLeft = co_await db_->writer().writeWithoutTransaction([step](Connection& connection) {
            connection.execute("PRAGMA incremental_vacuum(" + std::to_string(step) + ")");
            return firstInt64(connection, "PRAGMA freelist_count").value_or(0) > 0;
        });
        left -= step;
        if (!freePagesLeft)
            break;
    }
}

} // namespace tavlo
