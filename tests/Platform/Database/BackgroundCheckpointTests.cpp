// Checkpoints of the write-ahead log away from the writer: who copies the log, when the writer
// steps in, how the copies complete although commits and reads go on, how far the database file
// lags behind, and the truncating checkpoints that must keep working beside them.
#include "DatabaseTestSupport.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace tavlo {
namespace {

using testing::queryInt64;

constexpr std::int64_t pageSize = 4096;
// Each commit adds this many bytes in overflow pages, about 17 pages of log.
constexpr std::int64_t blobBytes = 64 * 1024;

class BackgroundCheckpointTest : public ::testing::Test {
protected:
    std::shared_ptr<DatabasePool> openPool(BackgroundCheckpoints checkpoints)
    {
        checkpoints.clock = &clock;
        auto pool = DatabasePool::open(folder / "library.sqlite", {.backgroundCheckpoints = checkpoints});
        pool->blockingWrite([](Connection& c) { c.execute("CREATE TABLE filler (data BLOB NOT NULL)"); });
        return pool;
    }

    // Frames the log file has room for: a log restarted after a complete checkpoint is written
    // again from its start, so the file grows only while no checkpoint completes.
    std::int64_t logFrames() const
    {
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(folder / "library.sqlite-wal"));
        return size <= 32 ? 0 : (size - 32) / (pageSize + 24);
    }

    static void commitBlobs(DatabasePool& pool, int count)
    {
        for (int n = 0; n < count; ++n)
            pool.blockingWrite([](Connection& c) { c.execute("INSERT INTO filler (data) VALUES (randomblob(?))", blobBytes); });
    }

    static std::int64_t rowCount(DatabasePool& pool)
    {
        return pool.blockingRead([](Connection& c) { return queryInt64(c, "SELECT count(*) FROM filler"); });
    }

    // The rows the database file holds by itself, as it would be found with its log lost.
    std::int64_t rowsWithoutTheLog() const
    {
        const std::filesystem::path alone = folder / "alone.sqlite";
        std::filesystem::copy_file(folder / "library.sqlite", alone, std::filesystem::copy_options::overwrite_existing);
        const std::int64_t rows = queryInt64(*Connection::open(alone, ConnectionOptions{.readOnly = true}), "SELECT count(*) FROM filler");
        std::filesystem::remove(alone);
        return rows;
    }

    tavlo::testing::TemporaryDirectory folder;
    ManualExecutor checkpoints;
    VirtualClock clock;
};

TEST_F(BackgroundCheckpointTest, TheLogIsCheckpointedByTheBackgroundPassNotByTheWritersCommits)
{
    auto pool = openPool({.executor = &checkpoints});
    // Past SQLite's own threshold of 1000 pages, which would have checkpointed inside a commit.
    commitBlobs(*pool, 80);
    const std::int64_t grown = logFrames();
    EXPECT_GT(grown, 1200);
    EXPECT_EQ(checkpoints.pendingCount(), 1u) << "every commit past the threshold shares the pass already asked for";

    checkpoints.runUntilIdle();
    // The pass copied every frame, so the next writes start the log over instead of growing it.
    commitBlobs(*pool, 20);
    EXPECT_EQ(logFrames(), grown);
    EXPECT_EQ(rowCount(*pool), 100);

    // A pass still queued when the pool goes does nothing.
    commitBlobs(*pool, 60);
    ASSERT_EQ(checkpoints.pendingCount(), 1u);
    pool.reset();
    EXPECT_EQ(checkpoints.runUntilIdle(), 1u);
}

// The last connection to close copies the log into the file and flushes it, which at five
// million clips took seconds past a quit: a library about to close leaves a long log to the next
// opening, which finds every commit in it; a short one, or a library closing otherwise, is copied.
TEST_F(BackgroundCheckpointTest, ALibraryAboutToCloseLeavesALongLogToTheNextOpening)
{
    for (const bool aboutToClose : {false, true}) {
        SCOPED_TRACE(aboutToClose ? "about to close" : "closing otherwise");
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(folder / (std::string("library.sqlite") + suffix));
        auto pool = openPool({.executor = &checkpoints});
        commitBlobs(*pool, 80);
        const std::int64_t logged = logFrames();
        ASSERT_GT(logged, 1200) << "more than a pass copies";
        if (aboutToClose)
            pool->stopBackgroundCheckpoints();
        pool.reset();
        checkpoints.runUntilIdle();
        const bool logLeft = std::filesystem::exists(folder / "library.sqlite-wal");
        EXPECT_EQ(logLeft, aboutToClose);
        if (logLeft) {
            EXPECT_EQ(logFrames(), logged);
        }
        EXPECT_EQ(rowCount(*DatabasePool::open(folder / "library.sqlite", {})), 80);
    }
}

// While writes follow each other closely the log seldom starts over: that needs a complete copy
// before the next write begins, and no reader on the log. A log that stays long must not ask for
// a pass, and its flushes to disk, after every commit.
TEST_F(BackgroundCheckpointTest, APassIsAskedForOnceThatManyFramesAreLeftToCopyNotOnceTheLogIsThatLong)
{
    auto pool = openPool({.pages = 40, .writerPages = 1000, .executor = &checkpoints});
    commitBlobs(*pool, 3); // about 51 frames
    ASSERT_EQ(checkpoints.pendingCount(), 1u);
    // A snapshot taken before the copy keeps the log from starting over.
    std::unique_ptr<Connection> reader = Connection::open(folder / "library.sqlite", ConnectionOptions{.readOnly = true});
    reader->execute("BEGIN");
    ASSERT_EQ(queryInt64(*reader, "SELECT count(*) FROM filler"), 3);
    checkpoints.runUntilIdle();

    commitBlobs(*pool, 1);
    EXPECT_GT(logFrames(), 60) << "the log went on from where it was";
    EXPECT_EQ(checkpoints.pendingCount(), 0u) << "the frames left to copy are one commit's";
    commitBlobs(*pool, 2);
    EXPECT_EQ(checkpoints.pendingCount(), 1u);
    reader->execute("COMMIT");
    checkpoints.runUntilIdle();
    EXPECT_EQ(rowCount(*pool), 6);
}

TEST_F(BackgroundCheckpointTest, TheWriterCheckpointsItselfWhenThePassesFallBehind)
{
    auto pool = openPool({.pages = 8, .writerPages = 64, .executor = &checkpoints});
    commitBlobs(*pool, 60); // about 1000 pages, none of them copied by a background pass
    EXPECT_EQ(checkpoints.pendingCount(), 1u);
    EXPECT_LE(logFrames(), 64 + 2 * blobBytes / pageSize);
    EXPECT_EQ(rowCount(*pool), 60);
}

TEST_F(BackgroundCheckpointTest, OneLargeCommitIsHandedToAPassBeforeTheWriterCopiesItself)
{
    auto pool = openPool({.pages = 8, .writerPages = 64, .executor = &checkpoints});
    pool->blockingWrite([](Connection& c) { c.execute("INSERT INTO filler (data) VALUES (randomblob(?))", 100 * pageSize); });
    const std::int64_t grown = logFrames();
    EXPECT_GT(grown, 100);
    EXPECT_EQ(checkpoints.pendingCount(), 1u) << "the commit over the limit asked for a pass and copied nothing itself";

    commitBlobs(*pool, 1);
    const std::int64_t afterSecond = logFrames();
    EXPECT_GT(afterSecond, grown) << "nothing was copied, so the log went on growing";
    // The log stayed over the limit with no pass running: that second commit copied it, and the
    // next one starts the log over, cutting the file back to the limit.
    commitBlobs(*pool, 1);
    EXPECT_LT(logFrames(), 64);
    EXPECT_EQ(rowCount(*pool), 3);
}

// A reader's snapshot holds every checkpoint back at its frame; once it lets go, all committed
// meanwhile is left to copy, which a pass takes instead of the next commit.
class HeldBackCheckpointTest : public BackgroundCheckpointTest {
protected:
    // Leaves the log over its limit of 64 frames with a checkpoint that a reader held back, and
    // the reader gone.
    std::shared_ptr<DatabasePool> openWithHeldBackCheckpoint()
    {
        auto pool = openPool({.pages = 8, .writerPages = 64, .executor = &checkpoints});
        commitBlobs(*pool, 1);
        std::unique_ptr<Connection> reader = Connection::open(folder / "library.sqlite", ConnectionOptions{.readOnly = true});
        reader->execute("BEGIN");
        EXPECT_EQ(queryInt64(*reader, "SELECT count(*) FROM filler"), 1);
        commitBlobs(*pool, 2);
        checkpoints.runUntilIdle();
        commitBlobs(*pool, 3); // over the limit at two commits, which the writer could not copy past the reader
        reader->execute("COMMIT");
        EXPECT_GT(logFrames(), 64);
        return pool;
    }
};

TEST_F(HeldBackCheckpointTest, WhatAReaderHeldBackIsCopiedByAPassAndTheLogStillStartsOver)
{
    auto pool = openWithHeldBackCheckpoint();
    commitBlobs(*pool, 1);
    const std::int64_t before = logFrames();
    commitBlobs(*pool, 1);
    EXPECT_GT(logFrames(), before) << "the commit before did not copy the log, so this one did not start it over";
    EXPECT_EQ(checkpoints.pendingCount(), 1u);

    checkpoints.runUntilIdle();
    commitBlobs(*pool, 2);
    EXPECT_LT(logFrames(), 64) << "the pass copied every frame, so the next writes started the log over, cut back to its limit";
    EXPECT_EQ(rowCount(*pool), 10);
}

TEST_F(HeldBackCheckpointTest, TheWriterStillBoundsALogThatNoPassCopies)
{
    auto pool = openWithHeldBackCheckpoint();
    commitBlobs(*pool, 30); // about 500 frames, none copied by a pass
    EXPECT_LE(logFrames(), 4 * 64 + 2 * blobBytes / pageSize) << "the writer copied the log at four times its limit";
    EXPECT_EQ(rowCount(*pool), 36);
}

TEST_F(BackgroundCheckpointTest, AWriteWithoutTransactionStillTruncatesTheLog)
{
    auto pool = openPool({.pages = 8, .writerPages = 64, .executor = &checkpoints});
    commitBlobs(*pool, 3);
    ASSERT_EQ(checkpoints.pendingCount(), 1u);
    pool->blockingWriteWithoutTransaction([](Connection& c) { c.checkpoint(CheckpointMode::truncate); });
    EXPECT_EQ(std::filesystem::file_size(folder / "library.sqlite-wal"), 0u);
    checkpoints.runUntilIdle();
    EXPECT_EQ(rowCount(*pool), 3);
}

// Every commit asks the pool's own thread for a pass, which runs while the writer truncates the
// log: a checkpoint that found another one running would fail as busy.
TEST_F(BackgroundCheckpointTest, TruncatingCheckpointsNeverMeetARunningBackgroundPass)
{
    auto pool = openPool({.pages = 1, .writerPages = 40, .executor = nullptr});
    int refused = 0;
    for (int round = 0; round < 100; ++round) {
        commitBlobs(*pool, 1);
        try {
            pool->blockingWriteWithoutTransaction([](Connection& c) { c.checkpoint(CheckpointMode::truncate); });
        } catch (const DatabaseError&) {
            ++refused;
        }
    }
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(rowCount(*pool), 100);
}

// A few small copies stay below the pass's threshold; they reach the database file all the same
// once the lag has passed, so a log deleted or lost in a crash costs no more than that.
TEST_F(BackgroundCheckpointTest, TheDatabaseFileLagsAtMostTheLongestLagBehindTheLastCommit)
{
    auto pool = openPool({.pages = 1000, .maximumLag = Duration::seconds(2), .executor = &checkpoints});
    clock.advance(Duration::seconds(2), checkpoints);
    ASSERT_EQ(rowsWithoutTheLog(), 0) << "the table itself reached the file";
    pool->blockingWrite([](Connection& c) { c.execute("INSERT INTO filler (data) VALUES (x'00')"); });
    commitBlobs(*pool, 2);
    EXPECT_EQ(checkpoints.pendingCount(), 0u);
    EXPECT_EQ(rowsWithoutTheLog(), 0);

    clock.advance(Duration::milliseconds(1999), checkpoints);
    EXPECT_EQ(checkpoints.pendingCount(), 0u);
    clock.advance(Duration::milliseconds(1), checkpoints);
    checkpoints.runUntilIdle();
    EXPECT_EQ(rowsWithoutTheLog(), 3);
}

// The log deleted beside the file while the pool runs: the writer goes on writing the log it opened,
// which a connection opened since cannot read. The commits before and after the deletion reach the
// file within the lag all the same, and a log is back on disk for the commits that follow.
TEST_F(BackgroundCheckpointTest, ALogDeletedWhileThePoolRunsStillReachesTheFileWithinTheLag)
{
    const std::filesystem::path log = folder / "library.sqlite-wal";
    auto pool = openPool({.pages = 1000, .maximumLag = Duration::seconds(2), .executor = &checkpoints});
    commitBlobs(*pool, 2);
    std::filesystem::remove(log);
    commitBlobs(*pool, 2);
    // Another process that opens the file meanwhile cannot read it: it finds the log index of the
    // writer's log beside an empty log, which it creates.
    const auto openOutsider = [&] { return Connection::open(folder / "library.sqlite", ConnectionOptions{.readOnly = true}); };
    EXPECT_ANY_THROW(openOutsider());
    ASSERT_TRUE(std::filesystem::exists(log));

    clock.advance(Duration::seconds(2), checkpoints);
    checkpoints.runUntilIdle();
    pool->blockingWrite([](Connection&) {}); // after the writer's turn that the pass asked for
    EXPECT_EQ(rowsWithoutTheLog(), 4);
    EXPECT_EQ(rowCount(*pool), 4);

    commitBlobs(*pool, 1);
    EXPECT_GT(std::filesystem::file_size(log), 0u) << "the commits after go to the log on disk";
    EXPECT_EQ(queryInt64(*openOutsider(), "SELECT count(*) FROM filler"), 5);
    clock.advance(Duration::seconds(2), checkpoints);
    checkpoints.runUntilIdle();
    EXPECT_EQ(rowsWithoutTheLog(), 5);
}

// A pass over a log that has grown by less than its threshold since the last completion leaves
// what was committed after it to the next pass, not to a completion in the writer's turn, whose
// flushes the writer's next write would wait for: the next pass copies it within the lag all the
// same, and the log then starts over.
TEST_F(BackgroundCheckpointTest, APassOverALittleGrownLogLeavesTheRestToTheNextPassNotToTheWriter)
{
    auto pool = openPool({.pages = 64, .writerPages = 10000, .executor = &checkpoints});
    commitBlobs(*pool, 1);
    std::promise<void> writing;
    std::promise<void> release;
    std::thread writer([&] {
        pool->blockingWrite([&](Connection& c) {
            writing.set_value();
            release.get_future().wait();
            c.execute("INSERT INTO filler (data) VALUES (randomblob(?))", blobBytes);
        });
    });
    writing.get_future().wait();
    clock.advance(Duration::seconds(2), checkpoints);
    checkpoints.runUntilIdle();
    release.set_value();
    writer.join();
    pool->blockingWrite([](Connection&) {});
    EXPECT_EQ(rowsWithoutTheLog(), 1) << "the write after the pass was left in the log";

    clock.advance(Duration::seconds(2), checkpoints);
    checkpoints.runUntilIdle();
    EXPECT_EQ(rowsWithoutTheLog(), 2) << "the next pass copied it within the lag";
    const std::int64_t grown = logFrames();
    commitBlobs(*pool, 1);
    EXPECT_EQ(logFrames(), grown) << "the log started over";
}

// A pass that a read of the pool held back is asked for again as the read ends; it and its
// completion in the writer's turn copy everything, and the next write starts the log over.
TEST_F(BackgroundCheckpointTest, ACopyHeldBackByAReadCompletesOnceTheReadEnds)
{
    auto pool = openPool({.pages = 8, .writerPages = 10000, .executor = &checkpoints});
    commitBlobs(*pool, 1);
    checkpoints.runUntilIdle();
    std::promise<void> reading;
    std::promise<void> release;
    std::thread reader([&] {
        pool->blockingRead([&](Connection& c) {
            queryInt64(c, "SELECT count(*) FROM filler");
            reading.set_value();
            release.get_future().wait();
        });
    });
    reading.get_future().wait();
    commitBlobs(*pool, 3);
    checkpoints.runUntilIdle();
    EXPECT_EQ(rowsWithoutTheLog(), 1) << "the reader's snapshot held the copy back";
    EXPECT_EQ(checkpoints.pendingCount(), 0u);

    release.set_value();
    reader.join();
    EXPECT_EQ(checkpoints.pendingCount(), 1u) << "the read's end asked for the pass again";
    checkpoints.runUntilIdle();
    EXPECT_EQ(rowsWithoutTheLog(), 4);
    const std::int64_t grown = logFrames();
    commitBlobs(*pool, 1);
    EXPECT_EQ(logFrames(), grown) << "the log started over";
}

} // namespace
} // namespace tavlo
