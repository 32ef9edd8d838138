// Opening, preparing and checking the library database.
#include "TavloStorage/TavloDatabase.h"

#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "TavloStorage/LibrarySchema.h"
#include "TavloSupport/TavloPaths.h"

#include <cassert>
#include <cstdint>
#include <string>

namespace tavlo {
namespace {

// Page cache per connection, in KiB: the writer gets more because it walks indexes to update them.
constexpr int writerCacheKibibytes = 16000;
constexpr int readerCacheKibibytes = 8000;

// Segments of one level of the full-text index that start a merge of that level.
constexpr std::int64_t fullTextAutomerge = 16;

} // namespace

BackgroundScheduling BackgroundScheduling::standard()
{
    return BackgroundScheduling{SystemContinuousClock::shared(), ThreadPool::shared()};
}

std::shared_ptr<TavloDatabase> TavloDatabase::open(const TavloPaths& paths, BackgroundScheduling background)
{
    return open(paths.database, false, background);
}

std::shared_ptr<TavloDatabase> TavloDatabase::open(const std::filesystem::path& file, bool readOnly,
                                                   BackgroundScheduling background)
{
    DatabaseConfiguration configuration{
        .foreignKeysEnabled = true,
        .readOnly = readOnly,
        .maximumReaderCount = maximumReaderCount,
        .prepareConnection = &TavloDatabase::prepareConnection,
        // Ingest commits many small transactions; none of them should wait for a checkpoint.
        .backgroundCheckpoints = BackgroundCheckpoints{},
    };
    std::shared_ptr<DatabasePool> pool = DatabasePool::open(file, std::move(configuration));
    if (!readOnly) {
        const DatabaseMigrator migrator = LibrarySchema::migrator();
        pool->blockingWriteWithoutTransaction([&migrator](Connection& writer) {
            migrator.migrate(writer);
            // Every ingest commits a small segment to the full-text index. FTS5 by default merges
            // a level once it holds four segments, and does the merge inside the commit that
            // finds them; at a million clips one ingest in a hundred waited tens of milliseconds.
            // At sixteen those merges come a quarter as often and the 99th percentile fell below
            // 5 ms, for a few more segments per level to search. The setting lives in the index's
            // own table, so it is written on every opening, old files included.
            writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('automerge', ?)", fullTextAutomerge);
        });
    }
    return std::make_shared<TavloDatabase>(std::move(pool), background);
}

TavloDatabase::TavloDatabase(std::shared_ptr<DatabasePool> writer, BackgroundScheduling background)
    : writer_(std::move(writer)),
      traceScrubber_(DeletedTraceScrubber::make(writer_, background.clock, background.executor))
{
    assert(writer_);
}

void TavloDatabase::prepareConnection(Connection& connection)
{
    connection.addFunction(hostFunction());
    connection.addFunction(regexpFunction());
    // Takes effect only before the first table exists: on a new file the writer is prepared
    // before the first migration runs.
    if (!connection.isReadOnly())
        connection.execute("PRAGMA auto_vacuum = INCREMENTAL");
    connection.executeBatch("PRAGMA synchronous = NORMAL;\n"
                            "PRAGMA secure_delete = ON;\n"
                            "PRAGMA mmap_size = 268435456;\n"
                            "PRAGMA temp_store = MEMORY;");
    const int cacheKibibytes = connection.isReadOnly() ? readerCacheKibibytes : writerCacheKibibytes;
    connection.execute("PRAGMA cache_size = -" + std::to_string(cacheKibibytes));
}

TavloDatabase::QuickCheck TavloDatabase::quickCheck(Connection& connection)
{
    Statement rows = connection.query("PRAGMA quick_check");
    QuickCheck check;
    bool onlyOK = true;
    while (rows.step()) {
        ++check.rowCount;
        onlyOK = onlyOK && rows.optionalText(0) == "ok";
    }
    check.passed = check.rowCount == 1 && onlyOK;
    return check;
}

bool TavloDatabase::checkHealth(const std::filesystem::path& file) noexcept
{
    try {
        std::unique_ptr<Connection> connection = Connection::open(file, ConnectionOptions{.readOnly = true});
        return connection->inTransaction(TransactionKind::read, [](Connection& reader) {
            if (!reader.query("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'clip'").step())
                return false;
            return quickCheck(reader).passed;
        });
    } catch (...) {
        return false;
    }
}

} // namespace tavlo
