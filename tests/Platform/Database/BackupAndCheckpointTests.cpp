/*
 * Checks that a WAL database can be backed up and checkpointed while other connections use it. The
 * fixture gives each test a pool over a table of 100 committed rows. The tests then use latches to
 * fix the order in which readers and the writer meet, so no result depends on timing. They cover a
 * backup that keeps its snapshot despite a later commit, a refused backup into a destination in
 * mid-transaction, and a truncating checkpoint that a reader holds back.
 */
#include "DatabaseTestSupport.h"

#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "TestSupport/TemporaryDirectory.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <thread>

namespace tavlo {
namespace {

using testing::queryInt64;
using testing::queryTexts;

class LiveDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pool = DatabasePool::open(folder / "library.sqlite", {});
        pool->blockingWrite([](Connection& c) {
            c.execute("CREATE TABLE clip (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
            // Bodies are 200 equal letters cycling through the alphabet: n = 0 gives 'a', n = 27
            // gives 'b'. The table starts empty, so ids run from 1 to 100.
            for (int n = 0; n < 100; ++n)
                c.execute("INSERT INTO clip (body) VALUES (?)", std::string(200, static_cast<char>('a' + n % 26)));
        });
    }

    // Runs `whileHeld` on this thread while a read on another thread holds its snapshot.
    template <typename Action> void whileAReaderHoldsItsSnapshot(Action whileHeld)
    {
        std::latch readerStarted(1);
        std::latch done(1);
        std::thread reader([&] {
            pool->blockingRead([&](Connection&) {
                readerStarted.count_down();
                done.wait();
            });
        });
        // Waits until the read callback is running, since otherwise whileHeld could run before any
        // snapshot exists. An exception leaving whileHeld would skip the join and end the process,
        // so callers catch inside it.
        readerStarted.wait();
        whileHeld();
        done.count_down();
        reader.join();
    }

    std::uintmax_t logSize() const { return std::filesystem::file_size(folder / "library.sqlite-wal"); }

    testing::TemporaryDirectory folder;
    std::shared_ptr<DatabasePool> pool;
};

TEST_F(LiveDatabaseTest, ABackupOfALiveDatabaseOpensAndMatchesItsSnapshot)
{
    const auto destination = folder / "Backups" / "copy.sqlite";
    std::filesystem::create_directories(destination.parent_path());
    std::latch snapshotTaken(1);
    std::latch writerCommitted(1);

    std::thread writer([&] {
        snapshotTaken.wait();
        pool->blockingWrite([](Connection& c) { c.execute("INSERT INTO clip (body) VALUES ('after the snapshot')"); });
        writerCommitted.count_down();
    });
    pool->blockingRead([&](Connection& source) {
        snapshotTaken.count_down();
        // The insert commits while this read is open. The callback has run no query yet, so the
        // count of 100 below relies on blockingRead taking its snapshot before calling back.
        writerCommitted.wait();
        auto copy = Connection::open(destination, {});
        source.backup(*copy);
        // The copy of a write-ahead-log database is one too; a backup file stands alone.
        copy->execute("PRAGMA journal_mode = DELETE");
    });
    writer.join();

    auto copy = Connection::open(destination, {.readOnly = true});
    EXPECT_EQ(queryTexts(*copy, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(queryTexts(*copy, "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
    EXPECT_EQ(queryInt64(*copy, "SELECT count(*) FROM clip"), 100);
    // The pool's table now also holds the writer's row with id 101, so the filter on id limits the
    // comparison to the snapshot's rows.
    EXPECT_EQ(queryTexts(*copy, "SELECT group_concat(body, '') FROM (SELECT body FROM clip ORDER BY id)"),
              pool->blockingRead([](Connection& c) {
                  return queryTexts(c,
                                    "SELECT group_concat(body, '') FROM (SELECT body FROM clip WHERE id <= 100 "
                                    "ORDER BY id)");
              }));
    copy.reset();
    EXPECT_FALSE(std::filesystem::exists(folder / "Backups" / "copy.sqlite-wal"));
}

TEST_F(LiveDatabaseTest, ABackupIntoABusyDestinationFailsWithoutTouchingIt)
{
    const auto destination = folder / "busy.sqlite";
    auto copy = Connection::open(destination, {});
    copy->execute("CREATE TABLE kept (v)");
    // The open write transaction makes the destination busy. EXPECT_THROW absorbs the error, so
    // the transaction still commits its row.
    copy->inTransaction(TransactionKind::write, [&](Connection& target) {
        target.execute("INSERT INTO kept VALUES (1)");
        EXPECT_THROW(pool->blockingRead([&](Connection& source) { source.backup(target); }), DatabaseError);
    });
    EXPECT_EQ(queryInt64(*copy, "SELECT count(*) FROM kept"), 1);
}

TEST_F(LiveDatabaseTest, ATruncatingCheckpointEmptiesTheLogUnlessAReaderStillUsesIt)
{
    // The rows from SetUp must still be in the log, or a size of zero later would prove nothing.
    ASSERT_GT(logSize(), 0u);
    whileAReaderHoldsItsSnapshot([&] {
        try {
            // SQLite refuses to checkpoint on a connection that is inside a transaction, hence the
            // variant without one.
            pool->blockingWriteWithoutTransaction([](Connection& c) { c.checkpoint(CheckpointMode::truncate); });
            ADD_FAILURE() << "the checkpoint completed under a reader";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.primaryCode(), SQLITE_BUSY);
        }
    });
    pool->blockingWriteWithoutTransaction([](Connection& c) { c.checkpoint(CheckpointMode::truncate); });
    EXPECT_EQ(logSize(), 0u);
    EXPECT_EQ(pool->blockingRead([](Connection& c) { return queryInt64(c, "SELECT count(*) FROM clip"); }), 100);
}

} // namespace
} // namespace tavlo
