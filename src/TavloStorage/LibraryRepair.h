// Repairing a damaged library: a new library file holding every clip the damaged one still gives
// back, built beside it while the damaged files stay exactly as they were.
//
// Two ways, tried in this order:
// - rebuilt: every row of every table that holds the user's data (clips, their formats and
//   events, pinboards, tags, snippets, settings rows, the ledger) still reads, so the damage lies
//   only in what follows from those rows: an index, the full-text index, the live counts, the
//   full-text change log. The rows are copied into a freshly migrated library and all of that is
//   built again from them. Nothing is lost.
// - salvaged: some table's pages do not read. SQLite's recovery extension gathers every row it
//   can still find, also on pages cut off from their table (under a damaged interior page), and
//   those rows are copied the same way. A row that lost what it belongs to (a format without its
//   clip) is dropped, as the library's foreign keys say. Where the damaged schema itself cannot
//   be read (its page 1, or the leaf that names a table), the rows it no longer names are put
//   back by the root page they were found under, which the library's own schema at the migration
//   the file recorded gives again.
// Either way the rows keep their identifiers and columns as stored: sealed clips stay sealed,
// keyed hashes stay keyed. Blob files are found again by the hashes the rows name; a blob row that
// went missing is written again for a file that is still there. The result passes SQLite's quick
// check before it is handed back. The relevance sidecar is not touched: its owner drops it, and it
// is built again from the new full-text index.
#pragma once

#include "TavloStorage/BlobStore.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tavlo {

struct LibraryRepair {
    enum class Method {
        rebuilt,
        salvaged,
    };
    struct Result {
        Method method = Method::rebuilt;
        // Live clips in the repaired library.
        std::int64_t clipsRecovered = 0;
        // Live clips the damaged library held, where one of its indexes or counts still says.
        std::optional<std::int64_t> clipsBefore;

        bool operator==(const Result&) const = default;
    };

    // Builds the repaired library at `repaired`, which must not exist, from the library at
    // `damaged` and its write-ahead log. Throws DatabaseError (or a file error) when no sound
    // library could be built; whatever was written at `repaired` is then removed.
    static Result repair(const std::filesystem::path& damaged, const std::filesystem::path& repaired, const BlobStore& blobs,
                         Timestamp now);
};

} // namespace tavlo
