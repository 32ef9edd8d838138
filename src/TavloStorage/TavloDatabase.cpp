// Opening, preparing and checking the library database.
#include "TavloStorage/TavloDatabase.h"

#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Database/DatabaseError.h"
#include "TavloStorage/BackgroundBudget.h"
#include "TavloStorage/BackupScrubber.h"
#include "TavloStorage/FullTextMerger.h"
#include "TavloStorage/LibrarySchema.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/TavloPaths.h"

#include <cassert>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <string>

namespace tavlo {
namespace {

// Page cache per connection, in KiB. What an ingest comes back to is small: the inner pages of the
// indexes it walks and the last leaves of the tables it appends to. The leaf its content hash
// looks up lies anywhere in an index of a million hashes and is rarely met again, so a larger
// cache only fills with those leaves: with 16 MB, ten thousand copies into a library of a million
// clips left the writer holding all 16, for look-ups the system's file cache answers as fast.
constexpr int writerCacheKibibytes = 4000;
constexpr int readerCacheKibibytes = 8000;
// Dirty pages the writer holds in a transaction before it writes some out early. A copy's
// transaction with its full-text merging dirties more pages than the cache holds, and each
// page written out early is a write of its own in the middle of the transaction: beside a busy
// disk, commits that had spilled 160 to 260 pages took 75 ms. Pages past the cache's size are
// given back as the transaction ends; only a transaction larger than this (an import) spills.
constexpr int writerSpillPages = 8192;
constexpr std::int64_t readerMapBytes = 256 * 1024 * 1024;

} // namespace

BackgroundScheduling BackgroundScheduling::standard()
{
    return BackgroundScheduling{SystemContinuousClock::shared(), ThreadPool::shared(), BackgroundBudget::standardPerSecond};
}

std::shared_ptr<TavloDatabase> TavloDatabase::open(const TavloPaths& paths, BackgroundScheduling background)
{
    std::shared_ptr<TavloDatabase> database = open(paths.database, false, background);
    database->backupScrubber_ = BackupScrubber::make(paths.backups, background.clock, background.executor);
    // Deletions the last run listed and did not carry to every backup (it was killed first).
    if (database->backupScrubber_->isPending())
        database->backupScrubber_->schedule();
    return database;
}

namespace {

void migrate(DatabasePool& pool)
{
    const DatabaseMigrator migrator = LibrarySchema::migrator();
    pool.blockingWriteWithoutTransaction([&migrator](Connection& writer) {
        migrator.migrate(writer);
        FullTextMerger::configure(writer);
    });
}

} // namespace

std::shared_ptr<TavloDatabase> TavloDatabase::open(const std::filesystem::path& file, bool readOnly, BackgroundScheduling background)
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
    if (!readOnly)
        migrate(*pool);
    auto database = std::make_shared<TavloDatabase>(std::move(pool), background);
    database->ownsPool_ = true;
    // Segments left by the last run, an import or an older file are merged once the library is quiet.
    if (!readOnly)
        database->fullTextMerger().noteWrite();
    return database;
}

TavloDatabase::TavloDatabase(std::shared_ptr<DatabasePool> writer, BackgroundScheduling background)
    : writer_(std::move(writer)), pacingClock_(background.clock),
      backgroundBudget_(background.budgetPerSecond > Duration::zero()
                            ? std::make_shared<BackgroundBudget>(background.clock, background.budgetPerSecond)
                            : nullptr),
      traceScrubber_(DeletedTraceScrubber::make(writer_, background.clock, background.executor, DeletedTraceScrubber::defaultDelay,
                                                LogBound::framesBeforeStep, backgroundBudget_)),
      fullTextMerger_(FullTextMerger::make(writer_, background.clock, background.executor))
{
    assert(writer_);
    if (!writer_->configuration().readOnly) {
        relevanceIndex_ = RelevanceIndex::make(writer_, RelevanceIndex::folderFor(writer_->path()), background.executor, &background.clock,
                                               RelevanceBlockBounds::defaultRowsPerBlock, backgroundBudget_);
        // Every writer announces its clip changes after commit; the sidecar follows them.
        clipChanges_.observePublishes([index = std::weak_ptr<RelevanceIndex>(relevanceIndex_)] {
            if (const std::shared_ptr<RelevanceIndex> sidecar = index.lock())
                sidecar->requestCatchUpAfterWrite();
        });
        // What deletions and sealing scrub from the library they scrub from the sidecar too.
        traceScrubber_->scrubAlso([index = std::weak_ptr<RelevanceIndex>(relevanceIndex_)](Connection& writer) {
            if (const std::shared_ptr<RelevanceIndex> sidecar = index.lock())
                sidecar->scrubTraces(writer);
        });
        traceScrubber_->checkpointWith([index = std::weak_ptr<RelevanceIndex>(relevanceIndex_)](const std::function<void()>& checkpoint) {
            if (const std::shared_ptr<RelevanceIndex> sidecar = index.lock())
                return sidecar->withReadsHeldOff(checkpoint);
            checkpoint();
            return true;
        });
        relevanceIndex_->requestCatchUp();
        // A scrub owed by the last run (killed after a deletion, or its scrub deferred) is done now.
        if (traceScrubber_->isPending())
            traceScrubber_->schedule();
    }
}

void TavloDatabase::replaceFile(const std::function<void()>& whileClosed)
{
    writer_->reopen(whileClosed);
    migrate(*writer_);
    if (relevanceIndex_)
        relevanceIndex_->libraryReplaced();
    fullTextMerger_->noteWrite();
    clipChanges_.publish(ClipChange{ClipChange::Reset{}});
}

TavloDatabase::~TavloDatabase()
{
    if (relevanceIndex_)
        relevanceIndex_->stop();
    // Background work that waits on the log holds the pool for a moment of its own: the copy it
    // asked of the checkpoint thread must hand back its continuation while the executor that
    // takes it still lives, and whoever ends the library next may end that executor too. A pool
    // handed in is its opener's to close.
    if (ownsPool_)
        writer_->close();
}

void TavloDatabase::prepareConnection(Connection& connection)
{
    // Setting the vacuum mode reads the file's header, which a connection of this process that
    // still closes may hold: every open waits for it, Repair's and Restore's reopening included.
    connection.waitingForLocks(Connection::openingLockWait, [&] {
        connection.addFunction(hostFunction());
        connection.addFunction(regexpFunction());
        // Takes effect only before the first table exists: on a new file the writer is prepared
        // before the first migration runs.
        if (!connection.isReadOnly())
            connection.execute("PRAGMA auto_vacuum = INCREMENTAL");
        connection.executeBatch("PRAGMA synchronous = NORMAL;\n"
                                "PRAGMA secure_delete = ON;\n"
                                "PRAGMA temp_store = MEMORY;");
        // Readers map the file: searches and the panel's pages read without copying. The writer reads
        // through its page cache alone: every page read through a map stays resident until the map
        // goes, and the writer's reads (ingest's look-ups, full-text merges, blob collection) wander
        // over the whole file, so during ten thousand copies its map grew by a hundred megabytes and
        // more, all of it held until the process next went idle.
        if (connection.isReadOnly())
            connection.execute("PRAGMA mmap_size = " + std::to_string(readerMapBytes));
        const int cacheKibibytes = connection.isReadOnly() ? readerCacheKibibytes : writerCacheKibibytes;
        connection.execute("PRAGMA cache_size = -" + std::to_string(cacheKibibytes));
        if (!connection.isReadOnly())
            connection.execute("PRAGMA cache_spill = " + std::to_string(writerSpillPages));
    });
}

TavloDatabase::EarlySpilling::EarlySpilling(Connection& writer) : writer_(writer)
{
    // Spilling starts once the cache holds this many pages; the cache's own size bounds it from
    // below, so the negative form (KiB) names the same bound the cache has.
    writer_.execute("PRAGMA cache_spill = -" + std::to_string(writerCacheKibibytes));
}

TavloDatabase::EarlySpilling::~EarlySpilling()
{
    try {
        writer_.execute("PRAGMA cache_spill = " + std::to_string(writerSpillPages));
    } catch (const DatabaseError& error) {
        // Setting a limit reads no page and takes no lock; should it fail all the same, the
        // next transaction spills early too, which costs time but no data.
        Log::logger(Log::Category::storage).error("Restoring the writer's spill limit failed: {}", publicValue(error.message()));
    }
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

namespace {

std::uint32_t bigEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int index = 0; index < count; ++index)
        value = (value << 8) | bytes[index];
    return value;
}

// Whether the file is at least as long as its header says. The header's page count is current
// only while its "valid for" counter matches the change counter; otherwise SQLite itself goes by
// the file's size, and so does this check.
bool holdsEveryPage(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    unsigned char header[100];
    if (!input.read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    if (std::string_view(reinterpret_cast<const char*>(header), 16) != std::string_view("SQLite format 3\0", 16))
        return false;
    const std::uint32_t storedPageSize = bigEndian(header + 16, 2);
    const std::uint64_t pageSize = storedPageSize == 1 ? 65536 : storedPageSize;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return false;
    if (bigEndian(header + 92, 4) != bigEndian(header + 24, 4))
        return true;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return !error && size >= bigEndian(header + 28, 4) * pageSize;
}

} // namespace

bool TavloDatabase::checkStructure(const std::filesystem::path& file) noexcept
{
    try {
        if (!holdsEveryPage(file))
            return false;
        std::unique_ptr<Connection> connection = Connection::open(file, ConnectionOptions{.readOnly = true});
        return connection->inTransaction(TransactionKind::read, [](Connection& reader) {
            return reader.query("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'clip'").step();
        });
    } catch (...) {
        return false;
    }
}

} // namespace tavlo
