/*
 * Exercises the pool with real files, threads and coroutines: the order of writes, the snapshots
 * of reads, the preparation of connections, the passing on of errors and the release of memory.
 * The fixture opens a pool with a log table, and the cases write to it and read it back through
 * blocking or awaited calls. Latches hold a read or a write open at a known point, so that the
 * next step surely overlaps it. The memory cases judge by the bytes the pool reports as released
 * and by the resident sizes in /proc, which ties them to Linux.
 */
#include "DatabaseTestSupport.h"

#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "TestSupport/TemporaryDirectory.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <latch>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

using testing::queryInt64;
using testing::queryTexts;

// These two derive from nothing, so a case that catches one knows that the error its own callback
// threw came through, not one put in its place.
struct PreparationFailed { };
struct RefusedWrite { };

std::int64_t rowCount(Connection& connection)
{
    return queryInt64(connection, "SELECT count(*) FROM log");
}

// Binds the arguments to the placeholders of the query and collects its first column. A query
// without rows gives an empty vector.
template <typename... Arguments>
std::vector<std::int64_t> integers(Connection& connection, const std::string& sql, const Arguments&... arguments)
{
    std::vector<std::int64_t> values;
    Statement rows = connection.query(sql, arguments...);
    while (rows.step())
        values.push_back(rows.int64(0));
    return values;
}

class DatabasePoolTest : public ::testing::Test {
protected:
    // The table is made by a write, so the configuration must allow one. IF NOT EXISTS lets the
    // same file be opened again. An error thrown by the writer's preparation leaves from the first
    // line, before the table is made.
    std::shared_ptr<DatabasePool> openPool(DatabaseConfiguration configuration = {})
    {
        auto pool = DatabasePool::open(folder / "library.sqlite", std::move(configuration));
        pool->blockingWrite([](Connection& c) { c.execute("CREATE TABLE IF NOT EXISTS log (n INTEGER, source INTEGER)"); });
        return pool;
    }

    testing::TemporaryDirectory folder;
};

// The latch counts down only after the awaited write is done, so waiting on it means that the rows
// are in. The pool and the latch are held by plain pointers and must outlive the detached
// coroutine, which the caller ensures by waiting.
Task<void> appendInTurn(DatabasePool* pool, int n, std::latch* finished)
{
    co_await pool->write([n](Connection& c) { c.execute("INSERT INTO log (n) VALUES (?)", n); });
    finished->count_down();
}

TEST_F(DatabasePoolTest, RunsWritesInTheOrderTheyWereAsked)
{
    auto pool = openPool();
    std::latch writerHeld(1);
    std::latch release(1);
    // Hold the writer so that every write asked below queues behind this one.
    std::thread holder([&] {
        pool->blockingWrite([&](Connection&) {
            writerHeld.count_down();
            release.wait();
        });
    });
    // The signal comes from inside the write, so past this line the writer is surely taken.
    writerHeld.wait();

    // The serial executor asks for the writes one after another, from the shared pool's threads.
    constexpr int writeCount = 200;
    SerialExecutor asker;
    std::latch finished(writeCount);
    for (int n = 0; n < writeCount; ++n)
        spawnDetached(asker, appendInTurn(pool.get(), n, &finished));
    // All 200 coroutines are spawned by now, though some may not have asked for their write yet.
    // Those that ask after the release must still land in their turn.
    release.count_down();
    holder.join();
    finished.wait();

    // Each insert gets a higher rowid than the one before, so sorting by it gives the order in
    // which the writes ran: 0, 1 and on to 199.
    const auto order = pool->blockingRead([](Connection& c) { return integers(c, "SELECT n FROM log ORDER BY rowid"); });
    std::vector<std::int64_t> expected(writeCount);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
}

TEST_F(DatabasePoolTest, SerialisesWritesFromManyThreadsWhileReadersRead)
{
    auto pool = openPool();
    constexpr int writerCount = 6;
    constexpr int writesEach = 40;
    std::atomic<bool> writing = true;
    std::atomic<int> shrinkingReads = 0;

    std::vector<std::thread> readers;
    for (int reader = 0; reader < 3; ++reader) {
        readers.emplace_back([&] {
            // The writers only insert, so the count a reader sees may stay or grow. A drop, say
            // from 12 to 11, would mean that a read was given an older snapshot than the one
            // before it.
            std::int64_t previous = 0;
            while (writing) {
                const std::int64_t seen = pool->blockingRead(rowCount);
                if (seen < previous)
                    ++shrinkingReads; // a later read saw less than an earlier one
                previous = seen;
            }
        });
    }
    std::vector<std::thread> writers;
    for (int source = 0; source < writerCount; ++source) {
        writers.emplace_back([&, source] {
            for (int n = 0; n < writesEach; ++n) {
                // An exception that leaves a thread's function ends the process, so a
                // DatabaseError is turned into a test failure here.
                try {
                    pool->blockingWrite([=](Connection& c) { c.execute("INSERT INTO log (n, source) VALUES (?, ?)", n, source); });
                } catch (const DatabaseError& error) {
                    ADD_FAILURE() << error.what();
                }
            }
        });
    }
    for (auto& writer : writers)
        writer.join();
    // Cleared only once the writers have been joined, so the readers keep reading until the last
    // write is done.
    writing = false;
    for (auto& reader : readers)
        reader.join();

    EXPECT_EQ(shrinkingReads, 0);
    // Rows of different sources may mix in any way. Within one source each write blocks until it
    // is done, so its rows must run from 0 to 39 in rowid order.
    for (int source = 0; source < writerCount; ++source) {
        const auto sequence = pool->blockingRead(
            [source](Connection& c) { return integers(c, "SELECT n FROM log WHERE source = ? ORDER BY rowid", source); });
        std::vector<std::int64_t> expected(writesEach);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(sequence, expected) << "source " << source;
    }
}

TEST_F(DatabasePoolTest, AReaderKeepsItsSnapshotWhileTheWriterCommits)
{
    auto pool = openPool();
    pool->blockingWrite([](Connection& c) { c.execute("INSERT INTO log (n) VALUES (1)"); });

    std::latch readerStarted(1);
    std::latch writerCommitted(1);
    std::pair<std::int64_t, std::int64_t> seenByReader;
    std::thread reader([&] {
        // The work signals before its first query, so the snapshot must be fixed before the work
        // is called. A plain deferred BEGIN takes its snapshot at the first SELECT, which here
        // comes after the commit, and would answer 2 and 2 instead of 1 and 1.
        seenByReader = pool->blockingRead([&](Connection& c) {
            readerStarted.count_down();
            writerCommitted.wait();
            // Both counts come from the snapshot of the read's start, before and after the commit.
            return std::pair(rowCount(c), queryInt64(c, "SELECT max(n) FROM log"));
        });
    });
    readerStarted.wait();
    pool->blockingWrite([](Connection& c) { c.execute("INSERT INTO log (n) VALUES (2)"); });
    writerCommitted.count_down();
    reader.join();

    EXPECT_EQ(seenByReader, std::pair(std::int64_t{1}, std::int64_t{1}));
    // A read begun after the commit sees both rows.
    EXPECT_EQ(pool->blockingRead(rowCount), 2);
}

TEST_F(DatabasePoolTest, AReaderWhosePreparationFailsIsNeverUsed)
{
    // The preparation refers to this counter, which is declared before the pool and so outlives
    // it.
    std::atomic<int> readerPreparations = 0;
    DatabaseConfiguration configuration;
    configuration.prepareConnection = [&](Connection& c) {
        // The writer is prepared through the same callback when the pool opens; it passes
        // untouched, so that only readers are counted.
        if (!c.isReadOnly())
            return;
        // The first reader finds 0 and fails; later ones find 1 or more and go on.
        if (readerPreparations++ == 0)
            throw PreparationFailed{};
        // The value serves as a mark that the preparation ran, which any read on this connection
        // can ask for.
        c.execute("PRAGMA cache_size = -1234");
    };
    auto pool = openPool(configuration);
    auto cacheSize = [](Connection& c) { return queryInt64(c, "PRAGMA cache_size"); };

    EXPECT_THROW(pool->blockingRead(cacheSize), PreparationFailed);

    // Four reads at once need four readers; a reader that skipped its preparation would answer
    // SQLite's default cache size.
    std::latch allReading(4);
    std::vector<std::int64_t> answers(4);
    std::vector<std::thread> threads;
    for (int index = 0; index < 4; ++index) {
        threads.emplace_back([&, index] {
            answers[index] = pool->blockingRead([&](Connection& c) {
                // No read goes on until all four are inside, so no reader can serve two of them.
                // This needs a default limit of at least four readers; with fewer, the case would
                // wait forever.
                allReading.arrive_and_wait();
                return cacheSize(c);
            });
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(answers, std::vector<std::int64_t>(4, -1234));
    // One failed preparation and four good ones. Had the failed reader been kept, only three more
    // would have been prepared, which makes 4.
    EXPECT_EQ(readerPreparations, 5);
}

TEST_F(DatabasePoolTest, WriterPreparationFailureFailsTheOpening)
{
    DatabaseConfiguration configuration;
    // The writer is prepared while the pool opens, so the error comes out of open itself, with the
    // type that was thrown.
    configuration.prepareConnection = [](Connection&) { throw PreparationFailed{}; };
    EXPECT_THROW(DatabasePool::open(folder / "library.sqlite", configuration), PreparationFailed);
}

TEST_F(DatabasePoolTest, AReadOnlyConnectionSkipsThePoolsPreparation)
{
    std::atomic<int> preparations = 0;
    DatabaseConfiguration configuration;
    configuration.prepareConnection = [&](Connection& c) {
        ++preparations;
        // The function exists only on connections that went through this preparation, so a
        // statement that calls it shows whether the preparation ran there.
        c.addFunction(DatabaseFunction{"prepared", 0, true, [](const FunctionArguments&) -> DatabaseValue { return std::int64_t{1}; }});
    };
    auto pool = openPool(configuration);
    pool->blockingWrite([](Connection& c) { c.execute("INSERT INTO log (n) VALUES (prepared())"); });
    // Only the writer has been prepared: readers are made when a read first needs one, and there
    // has been none.
    ASSERT_EQ(preparations, 1);

    // Opened beside the pool with options that hold no preparation, so the count must stay at 1.
    auto standalone = Connection::open(pool->path(), {.readOnly = true});
    EXPECT_EQ(rowCount(*standalone), 1);
    EXPECT_EQ(preparations, 1);
    EXPECT_THROW(standalone->execute("SELECT prepared()"), DatabaseError); // not registered here
    try {
        standalone->execute("INSERT INTO log (n) VALUES (2)");
        ADD_FAILURE() << "a read-only connection wrote";
    } catch (const DatabaseError& error) {
        // The primary code also matches if SQLite answers with one of the extended forms of this
        // error.
        EXPECT_EQ(error.primaryCode(), SQLITE_READONLY);
    }
}

TEST_F(DatabasePoolTest, AReadOnlyPoolPreparesReadOnlyConnectionsAndKeepsTheJournalMode)
{
    {
        // The block closes this connection before the pool opens the file. A plain connection
        // leaves the file in SQLite's default journal mode, which the pool is then expected to
        // keep.
        auto file = Connection::open(folder / "library.sqlite", {});
        file->executeBatch("CREATE TABLE log (n INTEGER, source INTEGER); INSERT INTO log (n) VALUES (1);");
    }
    std::mutex mutex;
    std::vector<bool> preparedReadOnly;
    DatabaseConfiguration configuration;
    configuration.readOnly = true;
    configuration.prepareConnection = [&](Connection& c) {
        std::lock_guard lock(mutex);
        preparedReadOnly.push_back(c.isReadOnly());
    };
    auto pool = DatabasePool::open(folder / "library.sqlite", configuration);

    EXPECT_EQ(pool->blockingRead(rowCount), 1);
    // Going over to WAL would write to the file. A pool that may write does so, as a later case
    // shows; a read-only one must leave the mode alone.
    EXPECT_EQ(pool->blockingRead([](Connection& c) { return queryTexts(c, "PRAGMA journal_mode"); }), std::vector<std::string>{"delete"});
    try {
        // A read-only pool has a writer too, itself a read-only connection, so the refusal comes
        // from SQLite when the statement runs.
        pool->blockingWrite([](Connection& c) { c.execute("INSERT INTO log (n) VALUES (2)"); });
        ADD_FAILURE() << "a read-only pool wrote";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.primaryCode(), SQLITE_READONLY);
    }
    std::lock_guard lock(mutex);
    EXPECT_EQ(preparedReadOnly, (std::vector<bool>{true, true})); // the writer, then one reader
}

Task<std::pair<Executor*, Executor*>> writeThenReadFrom(SerialExecutor* service, DatabasePool* pool)
{
    // Moves the coroutine to the service first, which makes that the executor both awaits must
    // return to. The current executor is read right after each of them, since the next await could
    // hide a wrong one.
    co_await service->schedule();
    co_await pool->write([](Connection& c) { c.execute("INSERT INTO log (n) VALUES (1)"); });
    Executor* afterWrite = Executor::current();
    co_await pool->read(rowCount);
    co_return std::pair(afterWrite, Executor::current());
}

TEST_F(DatabasePoolTest, AnAwaitingCoroutineResumesOnItsOwnExecutor)
{
    auto pool = openPool();
    SerialExecutor service;
    // Blocks until the coroutine is done, so its pointers to the service and the pool stay valid
    // throughout.
    const auto [afterWrite, afterRead] = syncWait(writeThenReadFrom(&service, pool.get()));
    EXPECT_EQ(afterWrite, &service);
    EXPECT_EQ(afterRead, &service);
}

Task<bool> refusalReachesTheAwaiter(SerialExecutor* service, DatabasePool* pool)
{
    co_await service->schedule();
    bool refused = false;
    try {
        co_await pool->write([](Connection& c) {
            // The insert comes before the throw, so that there is a row to roll back.
            c.execute("INSERT INTO log (n) VALUES (1)");
            throw RefusedWrite{};
        });
    } catch (const RefusedWrite&) {
        // Becomes true only if the very type thrown arrives and the coroutine is back on the
        // service. A write that returned normally would leave it false.
        refused = Executor::current() == service;
    }
    co_return refused;
}

TEST_F(DatabasePoolTest, AFailedWriteRollsBackAndPassesItsErrorToTheAwaiter)
{
    auto pool = openPool();
    SerialExecutor service;
    EXPECT_TRUE(syncWait(refusalReachesTheAwaiter(&service, pool.get())));
    EXPECT_EQ(pool->blockingRead(rowCount), 0);
    // The writer is free again.
    pool->blockingWrite([](Connection& c) { c.execute("INSERT INTO log (n) VALUES (2)"); });
    EXPECT_EQ(pool->blockingRead(rowCount), 1);
}

TEST_F(DatabasePoolTest, TheFirstFailureThatSaysTheFileIsDamagedReachesTheDamageObserverOnce)
{
    auto pool = openPool();
    std::mutex mutex;
    std::vector<int> reported;
    pool->observeDamage([&](const DatabaseError& error) {
        std::lock_guard lock(mutex);
        reported.push_back(error.extendedCode());
    });
    // Makes work that throws the given code without touching the file, so the pool can judge only
    // by the error. The return type int is spelled out because the body never returns.
    const auto failing = [](int code) { return [code](Connection&) -> int { throw DatabaseError(code, "failed", "SELECT 1"); }; };
    EXPECT_THROW(pool->blockingRead(failing(SQLITE_CONSTRAINT)), DatabaseError);
    EXPECT_THROW(pool->blockingWrite(failing(SQLITE_BUSY)), DatabaseError);
    EXPECT_TRUE(reported.empty()) << "no damage in a refused or busy statement";

    // Three failures report damage, by way of a read, a write without a transaction and a write
    // within one. Each still reaches its caller, but only the first reaches the observer, with its
    // extended code whole: SQLITE_CORRUPT_INDEX, not the plain SQLITE_CORRUPT it belongs to.
    EXPECT_THROW(pool->blockingRead(failing(SQLITE_CORRUPT_INDEX)), DatabaseError);
    EXPECT_THROW(pool->blockingWriteWithoutTransaction(failing(SQLITE_NOTADB)), DatabaseError);
    EXPECT_THROW(pool->blockingWrite(failing(SQLITE_CORRUPT)), DatabaseError);
    EXPECT_EQ(reported, std::vector<int>{SQLITE_CORRUPT_INDEX});
}

TEST_F(DatabasePoolTest, ANewFileAndItsLogAreReadableByTheirOwnerOnly)
{
    auto pool = openPool();
    // A write in WAL mode leaves the two side files next to the database. SQLite removes them when
    // the last connection closes, so the pool has to stay open during the checks.
    pool->blockingWrite([](Connection& c) { c.execute("INSERT INTO log (n) VALUES (1)"); });
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        const auto permissions = std::filesystem::status(folder / ("library.sqlite" + std::string(suffix))).permissions();
        // The mask drops the special bits, and the rest must equal 0600 exactly, so a bit for the
        // group or for others fails the check.
        EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

TEST_F(DatabasePoolTest, WritesOutsideATransactionRunWhatATransactionCannot)
{
    auto pool = openPool();
    EXPECT_EQ(pool->blockingRead([](Connection& c) { return queryTexts(c, "PRAGMA journal_mode"); }), std::vector<std::string>{"wal"});
    pool->blockingWriteWithoutTransaction([](Connection& c) {
        EXPECT_FALSE(c.isInTransaction());
        // SQLite refuses VACUUM while a transaction is open, which makes it a test of how each of
        // the two calls runs its work.
        c.execute("VACUUM");
    });
    try {
        pool->blockingWrite([](Connection& c) { c.execute("VACUUM"); });
        ADD_FAILURE() << "VACUUM ran inside a transaction";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.primaryCode(), SQLITE_ERROR);
    }
}

// 2,000 rows of 500 bytes each: a megabyte of pages.
void writeTwoThousandRows(DatabasePool& pool)
{
    // One recursive statement counts from 1 to 2000 and inserts as it goes. The source column is
    // declared INTEGER, but SQLite converts no blobs to a column's type, so the 500 bytes are
    // stored as they are.
    pool.blockingWrite([](Connection& c) {
        c.execute("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 2000) "
                  "INSERT INTO log (n, source) SELECT n, zeroblob(500) FROM k");
    });
}

std::int64_t fullRowCount(Connection& connection)
{
    // Asking for the length in each row makes the query visit all pages of the table, which fills
    // the page cache or the map, and checks the content at the same time.
    return queryInt64(connection, "SELECT count(*) FROM log WHERE length(source) = 500");
}

// The resident kilobytes of this process's mappings of the file, from /proc/self/smaps.
std::int64_t residentKilobytesMapped(const std::filesystem::path& file)
{
    // The kernel lists resolved paths, so symbolic links in the temporary path must be resolved to
    // match. The leading space makes the whole path match and not the tail of a longer one. The
    // -wal and -shm files end differently and are not counted.
    const std::string suffix = " " + std::filesystem::canonical(file).string();
    std::ifstream smaps("/proc/self/smaps");
    std::int64_t kilobytes = 0;
    // Set by the first line of a mapping and kept for the field lines below it, until the next
    // mapping begins.
    bool inFile = false;
    // A field line such as "Rss:     512 kB" adds 512: the label is cut off, and stoll skips the
    // spaces and stops at the unit. The file may be mapped by several connections, and their sizes
    // are summed.
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's first line has no colon before its first space, unlike its field lines.
        if (line.find(':') > line.find(' '))
            inFile = line.ends_with(suffix);
        else if (inFile && line.starts_with("Rss:"))
            kilobytes += std::stoll(line.substr(4));
    }
    return kilobytes;
}

TEST_F(DatabasePoolTest, ReleasingMemoryFreesThePageCachesOfTheWriterAndOfIdleReadersOnly)
{
    auto pool = openPool();
    writeTwoThousandRows(*pool);
    // The result is in bytes. About a million were just written, so 100,000 is a loose lower bound
    // that does not depend on how SQLite packs its pages.
    EXPECT_GT(pool->releaseMemory(), 100'000) << "the writer's pages";
    EXPECT_EQ(pool->releaseMemory(), 0);

    // A reader lent to a read keeps its pages; once idle again it gives them back too.
    std::latch readerRead(1);
    std::latch released(1);
    std::thread reader([&] {
        pool->blockingRead([&](Connection& c) {
            EXPECT_EQ(fullRowCount(c), 2000);
            readerRead.count_down();
            released.wait();
        });
    });
    readerRead.wait();
    // The reader is still inside its read with a full cache, and the writer was emptied above. A
    // result of 0 therefore means that the lent reader was passed over.
    EXPECT_EQ(pool->releaseMemory(), 0);
    released.count_down();
    reader.join();
    EXPECT_GT(pool->releaseMemory(), 100'000) << "the idle reader's pages";

    // Releasing costs only the cached pages: the connections stay open, and reads and writes find
    // the same rows.
    EXPECT_EQ(pool->blockingRead(fullRowCount), 2000);
    pool->blockingWrite([](Connection& c) { c.execute("DELETE FROM log WHERE n > 1000"); });
    EXPECT_EQ(pool->blockingRead(fullRowCount), 1000);
}

TEST_F(DatabasePoolTest, ReleasingMemoryLetsGoOfThePagesReadThroughMemoryMaps)
{
    // The map may grow to 256 MiB, far more than the file of about a megabyte, so the whole file
    // can be read through it.
    auto pool = openPool(DatabaseConfiguration{
        .prepareConnection = [](Connection& c) { c.execute("PRAGMA mmap_size = 268435456"); },
    });
    writeTwoThousandRows(*pool);
    // Out of the log and into the file, so that reads go through the maps.
    pool->blockingWriteWithoutTransaction([](Connection& c) { c.checkpoint(CheckpointMode::truncate); });
    const std::filesystem::path file = folder / "library.sqlite";
    EXPECT_EQ(pool->blockingRead(fullRowCount), 2000);
    // Stops the case if the map was not used, since the 0 expected after the release would then
    // prove nothing.
    ASSERT_GT(residentKilobytesMapped(file), 500);

    pool->releaseMemory();
    EXPECT_EQ(residentKilobytesMapped(file), 0);
    EXPECT_EQ(pool->blockingRead(fullRowCount), 2000);
    EXPECT_GT(residentKilobytesMapped(file), 500) << "the next read maps the file again";
}

TEST_F(DatabasePoolTest, AReadWithoutTheMapKeepsWhatItSweepsOutOfResidentMemoryWhileItRuns)
{
    // With a single reader, the sweep must run on the very connection whose map the read before it
    // has filled.
    auto pool = openPool(DatabaseConfiguration{
        .maximumReaderCount = 1,
        .prepareConnection = [](Connection& c) { c.execute("PRAGMA mmap_size = 268435456"); },
    });
    writeTwoThousandRows(*pool);
    pool->blockingWriteWithoutTransaction([](Connection& c) { c.checkpoint(CheckpointMode::truncate); });
    const std::filesystem::path file = folder / "library.sqlite";
    pool->releaseMemory();
    EXPECT_EQ(pool->blockingRead(fullRowCount), 2000);
    ASSERT_GT(residentKilobytesMapped(file), 500) << "the reader's map";

    // The resident size is checked inside the work, while the read still runs, because the reader
    // maps the file again for later reads.
    const std::int64_t swept = syncWait(pool->readWithoutMap([&file](Connection& c) {
        const std::int64_t rows = fullRowCount(c);
        EXPECT_EQ(residentKilobytesMapped(file), 0) << "what the map held is given back, and the sweep maps nothing";
        return rows;
    }));
    EXPECT_EQ(swept, 2000);
    EXPECT_EQ(pool->releaseMemory(), 0) << "the pages the sweep cached are given back when it ends";

    EXPECT_EQ(pool->blockingRead(fullRowCount), 2000);
    EXPECT_GT(residentKilobytesMapped(file), 500) << "the reads after it map the file again";
}

TEST_F(DatabasePoolTest, AReadWithoutTheMapSweepsThroughASmallPageCacheAndTheReaderKeepsItsOwnSize)
{
    auto pool = openPool(DatabaseConfiguration{
        .maximumReaderCount = 1,
        .prepareConnection = [](Connection& c) { c.executeBatch("PRAGMA mmap_size = 268435456; PRAGMA cache_size = -8000;"); },
    });
    // Four times the sweep's cache, each row on a page of its own.
    pool->blockingWrite([](Connection& c) {
        // With SQLite's default page of 4096 bytes, two rows of 3000 do not fit on one page, so
        // 1000 rows take about 1000 pages or 4 MB.
        c.execute("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 1000) "
                  "INSERT INTO log (n, source) SELECT n, zeroblob(3000) FROM k");
    });
    pool->blockingWriteWithoutTransaction([](Connection& c) { c.checkpoint(CheckpointMode::truncate); });

    const std::int64_t cached = syncWait(pool->readWithoutMap([](Connection& c) {
        EXPECT_EQ(queryInt64(c, "SELECT sum(length(source)) FROM log"), 3'000'000);
        // Asked from inside the work, before the end of the sweep gives the pages back, so the
        // answer is what the sweep had cached after reading 3,000,000 bytes.
        return c.releaseCachedPages();
    }));
    EXPECT_GT(cached, 0);
    // Allows a tenth above the limit. The multiplication by 11 comes before the division by 10,
    // since 11 / 10 on its own would be 1 in integers and the margin would be lost.
    EXPECT_LE(cached, DatabasePool::sweepCacheKibibytes * 1024 * 11 / 10) << "the sweep's bound, with its pages' headers";
    // The pool has one reader, so the one that ran the sweep answers here, and its size must be
    // back at the value set by the preparation.
    EXPECT_EQ(pool->blockingRead([](Connection& c) { return queryInt64(c, "PRAGMA cache_size"); }), -8000);
}
} // namespace
} // namespace tavlo
