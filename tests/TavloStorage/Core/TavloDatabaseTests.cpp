// Opening the library: how its connections are prepared, what a read-only opening leaves alone,
// and the health check that judges a file after an unclean run.
#include "TavloStorage/Core/LibraryFiles.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/LogBound.h"
#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::LibraryFixture;

std::int64_t pragmaValue(Connection& connection, const std::string& pragma)
{
    Statement statement = connection.query("PRAGMA " + pragma);
    statement.step();
    return statement.int64(0);
}

struct Preparation {
    std::int64_t cacheSize;
    std::int64_t secureDelete;
    std::int64_t synchronous;
    std::int64_t tempStore;
    std::int64_t mmapSize;
    std::string functions;
};

Preparation preparationOf(Connection& connection)
{
    Statement functions = connection.query("SELECT tavlo_host('https://www.Example.com/a') || ' ' || tavlo_regexp('^EX', 'example')");
    functions.step();
    return Preparation{pragmaValue(connection, "cache_size"),  pragmaValue(connection, "secure_delete"),
                       pragmaValue(connection, "synchronous"), pragmaValue(connection, "temp_store"),
                       pragmaValue(connection, "mmap_size"),   functions.text(0)};
}

TEST(TavloDatabase, EveryConnectionIsPreparedWithFunctionsAndPragmasOfItsKind)
{
    LibraryFixture library;
    const Preparation writer = library.write(preparationOf);
    const Preparation reader = library.read(preparationOf);

    EXPECT_EQ(writer.cacheSize, -4000);
    EXPECT_EQ(reader.cacheSize, -8000);
    for (const Preparation& connection : {writer, reader}) {
        EXPECT_EQ(connection.secureDelete, 1);
        EXPECT_EQ(connection.synchronous, 1); // NORMAL
        EXPECT_EQ(connection.tempStore, 2); // MEMORY
        EXPECT_EQ(connection.functions, "example.com 1");
    }
    // Only the readers map the file: the writer's reads wander over all of it.
    EXPECT_EQ(writer.mmapSize, 0);
    EXPECT_EQ(reader.mmapSize, 268435456);
    EXPECT_EQ(library.read([](Connection& connection) { return pragmaValue(connection, "auto_vacuum"); }), 2);
}

TEST(TavloDatabase, TheWriterKeepsNoMoreThanItsBoundedCacheOfAFileItWalksWhole)
{
    // A burst of copies into a large library looks up content hashes all over an index; the
    // writer then keeps only its bounded cache of what it read, the rest left to the system.
    LibraryFixture library;
    library.write([](Connection& connection) {
        connection.executeBatch("CREATE TABLE walked (body BLOB);"
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                "INSERT INTO walked (body) SELECT randomblob(3000) FROM n;");
    });
    const std::int64_t held = library.database->writer().blockingWriteWithoutTransaction([](Connection& connection) {
        connection.releaseCachedPages();
        {
            Statement rows = connection.query("SELECT sum(length(body)) FROM walked");
            EXPECT_TRUE(rows.step());
            EXPECT_EQ(rows.int64(0), 3000 * 3000);
        }
        return connection.releaseCachedPages();
    });
    EXPECT_GT(held, 0);
    EXPECT_LE(held, 4000 * 1024 * 11 / 10) << "the page cache's bound, with its pages' headers";
}

// SQLite's waits for a lock, counted without sleeping: the connection that holds the file lets go
// of it once an opening has waited `patience` for it, as the last connection of a large library
// does once it has copied its log back into the file.
class LockHeldUntilWaitedFor {
public:
    LockHeldUntilWaitedFor(const std::filesystem::path& file, std::chrono::microseconds patience) : patience_(patience)
    {
        holder_ = Connection::open(file, ConnectionOptions{});
        holder_->executeBatch("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
        current_ = this;
        waiting_ = *sqlite3_vfs_find(nullptr);
        waiting_.zName = "tavlo-lock-held-until-waited-for";
        waiting_.xSleep = &sleep;
        sqlite3_vfs_register(&waiting_, 1);
    }
    ~LockHeldUntilWaitedFor()
    {
        sqlite3_vfs_unregister(&waiting_);
        current_ = nullptr;
    }
    LockHeldUntilWaitedFor(const LockHeldUntilWaitedFor&) = delete;
    LockHeldUntilWaitedFor& operator=(const LockHeldUntilWaitedFor&) = delete;

    std::chrono::microseconds waited() const { return waited_; }
    bool released() const { return holder_ == nullptr; }

private:
    static int sleep(sqlite3_vfs*, int microseconds)
    {
        LockHeldUntilWaitedFor& lock = *current_;
        lock.waited_ += std::chrono::microseconds(microseconds);
        if (lock.waited_ >= lock.patience_)
            lock.holder_.reset();
        return microseconds;
    }

    static inline LockHeldUntilWaitedFor* current_ = nullptr;
    std::chrono::microseconds patience_;
    std::chrono::microseconds waited_{0};
    std::unique_ptr<Connection> holder_;
    sqlite3_vfs waiting_{};
};

TEST(TavloDatabase, EveryOpeningWaitsForAConnectionThatStillHoldsTheFile)
{
    LibraryFixture library;
    library.close();
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "for writing");
        LockHeldUntilWaitedFor lock(library.paths.database, std::chrono::seconds(2));
        std::shared_ptr<TavloDatabase> database;
        ASSERT_NO_THROW(database =
                            TavloDatabase::open(library.paths.database, readOnly, BackgroundScheduling{library.clock, library.executor}));
        EXPECT_TRUE(lock.released());
        EXPECT_GE(lock.waited(), std::chrono::seconds(2));
        EXPECT_EQ(database->writer().blockingRead([](Connection& connection) { return pragmaValue(connection, "auto_vacuum"); }), 2);
    }
}

TEST(TavloDatabase, ReadOnlyOpeningMigratesNothingAndStillServesFunctions)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path file = folder / "Tavlo.sqlite";
    testing::createLibraryAtMigration(file, 3);

    std::shared_ptr<TavloDatabase> database = TavloDatabase::open(file, true);
    const auto [applied, preparation] = database->writer().blockingRead([](Connection& connection) {
        return std::pair(LibrarySchema::migrator().appliedMigrations(connection), preparationOf(connection));
    });
    EXPECT_EQ(applied, (std::vector<std::string>{"v1", "v2", "v3"}));
    EXPECT_EQ(preparation.cacheSize, -8000);
    EXPECT_EQ(preparation.functions, "example.com 1");
}

TEST(TavloDatabase, AnOpeningForWritingSetsTheFullTextMergeThresholdsAlsoOnAnOlderFile)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path file = folder / "Tavlo.sqlite";
    testing::createLibraryAtMigration(file, 3);

    std::shared_ptr<TavloDatabase> database = TavloDatabase::open(file, false);
    const auto setting = [&](const char* key) {
        return database->writer().blockingRead([key](Connection& connection) {
            Statement value = connection.query("SELECT v FROM clip_search_config WHERE k = ?", std::string(key));
            return value.step() ? value.int64(0) : std::int64_t(-1);
        });
    };
    EXPECT_EQ(setting("automerge"), 16);
    // A whole level merged inside one commit only far beyond where the bounded steps start.
    EXPECT_EQ(setting("crisismerge"), 64);
    EXPECT_EQ(setting("usermerge"), FullTextMerger::segmentsPerLevel) << "the quiet merger's own steps";
    EXPECT_EQ(setting("deletemerge"), 0) << "deleted rows start no merge inside a commit";
}

TEST(TavloDatabase, HealthCheckPassesOnlyASoundLibraryAndTheStructureCheckOnlyAWholeOne)
{
    LibraryFixture library;
    // A closed library with a few thousand rows, so that damage lands in real b-tree pages.
    library.write([](Connection& connection) {
        connection.executeBatch("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                "INSERT INTO ledger_event (at, kind, detail) SELECT i, 'capture', hex(randomblob(40)) FROM n;");
    });
    EXPECT_TRUE(TavloDatabase::checkHealth(library.paths.database)) << "an open library";
    library.close();
    const std::string sound = testing::fileBytes(library.paths.database);
    ASSERT_GT(sound.size(), 64u * 4096u);

    struct Case {
        const char* name;
        std::string bytes;
        bool healthy;
        bool whole; // what the structure check, which reads the first page only, answers
    };
    std::string damagedPages = sound;
    for (std::size_t offset = sound.size() / 2; offset < sound.size() / 2 + 8 * 4096; ++offset)
        damagedPages[offset] = static_cast<char>(offset * 131);
    const Case cases[] = {
        {"a closed library", sound, true, true},
        {"an empty file", "", false, false},
        {"a file that is no database", std::string(8192, 'x'), false, false},
        {"a library cut short", sound.substr(0, sound.size() / 2), false, false},
        {"a library cut short by a page", sound.substr(0, sound.size() - 4096), false, false},
        {"a library with overwritten pages", damagedPages, false, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::filesystem::path file = library.folder / "Check.sqlite";
        testing::writeFileBytes(file, testCase.bytes);
        EXPECT_EQ(TavloDatabase::checkHealth(file), testCase.healthy);
        EXPECT_EQ(TavloDatabase::checkStructure(file), testCase.whole);
        std::filesystem::remove(file);
    }

    EXPECT_FALSE(TavloDatabase::checkHealth(library.folder / "Missing.sqlite"));
    EXPECT_FALSE(TavloDatabase::checkStructure(library.folder / "Missing.sqlite"));
    const std::filesystem::path withoutClips = library.folder / "Other.sqlite";
    Connection::open(withoutClips, ConnectionOptions{})->execute("CREATE TABLE note (text TEXT)");
    EXPECT_FALSE(TavloDatabase::checkHealth(withoutClips));
    EXPECT_FALSE(TavloDatabase::checkStructure(withoutClips));
}

// A damaged library replaced while the application runs: every repository keeps its TavloDatabase,
// which now reads and writes the new file, and every model hears a reset.
TEST(TavloDatabase, AReplacedFileServesTheRepositoriesThatHeldTheOldOne)
{
    LibraryFixture library;
    ClipRepository repository(library.database, library.blobs, library.time, library.sealer);
    syncWait(repository.ingest(testing::textCopy("in the old library")));
    AsyncStream<ClipChange> changes = repository.changes();
    const std::filesystem::path aside = library.folder / "aside.sqlite";

    library.database->replaceFile([&] {
        std::filesystem::rename(library.paths.database, aside);
        std::filesystem::remove(std::filesystem::path(library.paths.database).concat("-wal"));
        std::filesystem::remove(std::filesystem::path(library.paths.database).concat("-shm"));
    });
    EXPECT_TRUE(syncWait(repository.recentSummaries(10)).empty()) << "a new, empty library was opened and migrated";
    syncWait(repository.ingest(testing::textCopy("in the new library")));
    ASSERT_EQ(syncWait(repository.recentSummaries(10)).size(), 1u);
    const std::optional<ClipChange> first =
        syncWait([](AsyncStream<ClipChange>* stream) -> Task<std::optional<ClipChange>> { co_return co_await stream->next(); }(&changes));
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::holds_alternative<ClipChange::Reset>(first->change)) << "models read the history afresh";
    EXPECT_TRUE(TavloDatabase::checkHealth(aside));
}

// The library's owners let go of it while work that waits on its log has asked the checkpoint
// thread for a copy. The copy either ran or is left undone, and hands its waiter back to the
// owners' executor before the library is gone; the wait then ends there. Nothing is resumed on
// an executor that has gone with its owners (the sanitizers find such a resumption); the rounds
// meet the copy running before, during and after the close.
TEST(TavloDatabase, ClosingWhileAWaitOnTheLogIsInFlightLeavesNothingToResumeAfterwards)
{
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // On the heap, so that a resumption after it has gone is a use after free that the
        // sanitizer reports wherever it happens.
        auto library = std::make_unique<LibraryFixture>();
        library->write([](Connection& writer) {
            writer.execute("CREATE TABLE filler (bytes BLOB)");
            for (int row = 0; row < 64; ++row)
                writer.execute("INSERT INTO filler VALUES (zeroblob(4096))");
        });
        bool waitEnded = false;
        spawnDetached(library->executor, [](std::weak_ptr<DatabasePool> pool, ContinuousClock& clock, bool& ended) -> Task<void> {
            co_await LogBound::waitBeforeStep(std::move(pool), clock, 0);
            ended = true;
        }(library->database->writerWhileOpen(), library->clock, waitEnded));
        // The wait starts and hands its copy to the checkpoint thread.
        ASSERT_TRUE(library->executor.runOne());
        library->database.reset();
        library->executor.runUntilIdle();
        EXPECT_TRUE(waitEnded);
        library.reset();
    }
}

} // namespace
} // namespace tavlo
