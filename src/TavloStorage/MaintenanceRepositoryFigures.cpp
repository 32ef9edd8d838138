// What maintenance reports about the library: its integrity, its figures and the thumbnail keys
// still in use. All of it reads one committed snapshot and never waits for the writer, and reads
// past the reader's memory map: a sweep of a million clips through the map would make a quarter of
// a gigabyte resident while it runs and keep it until the process next goes idle.
#include "TavloStorage/MaintenanceRepository.h"

#include "Platform/Database/Connection.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/TavloDatabase.h"

#include <utility>

namespace tavlo {

Task<bool> MaintenanceRepository::checkIntegrity()
{
    const TavloDatabase::QuickCheck check =
        co_await db_->writer().readWithoutMap([](Connection& connection) { return TavloDatabase::quickCheck(connection); });
    if (!check.passed)
        logger_.fault("quick_check reported {} problems", check.rowCount);
    co_return check.passed;
}

Task<StoreStatistics> MaintenanceRepository::statistics()
{
    co_return co_await db_->writer().readWithoutMap([](Connection& connection) {
        // The main file only: the write-ahead log is not counted, and blob sizes are the recorded ones.
        const auto figure = [&connection](std::string_view sql) { return firstInt64(connection, sql).value_or(0); };
        const std::int64_t clipCount = figure("SELECT count(*) FROM clip WHERE deleted_at IS NULL");
        const std::int64_t pageCount = figure("PRAGMA page_count");
        const std::int64_t pageSize = figure("PRAGMA page_size");
        const std::int64_t blobBytes = figure("SELECT coalesce(sum(byte_size), 0) FROM blob");
        std::map<ContentKind, std::int64_t> bytesByKind;
        Statement kinds = connection.query("SELECT kind, sum(byte_size) AS bytes FROM clip WHERE deleted_at IS NULL GROUP BY kind");
        while (kinds.step()) {
            // Kinds this version does not know add up under other.
            const ContentKind kind = fromRawValue<ContentKind>(kinds.text("kind")).value_or(ContentKind::other);
            bytesByKind[kind] += kinds.optionalInt64("bytes").value_or(0);
        }
        return StoreStatistics{clipCount, pageCount * pageSize, blobBytes, std::move(bytesByKind)};
    });
}

Task<std::set<std::string>> MaintenanceRepository::thumbnailKeysInUse()
{
    co_return co_await db_->writer().readWithoutMap([](Connection& connection) {
        Statement rows = connection.query("SELECT DISTINCT thumbnail_key FROM clip WHERE deleted_at IS NULL AND thumbnail_key IS NOT NULL");
        std::set<std::string> keys;
        while (rows.step())
            keys.insert(rows.text(0));
        return keys;
    });
}

} // namespace tavlo
