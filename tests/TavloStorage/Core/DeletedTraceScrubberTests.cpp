// The deferred scrub of deleted traces, driven on virtual time against a real library file.
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/Core/CapturedLog.h"
#include "TavloStorage/FullTextStructure.h"
#include "TavloStorage/LibraryFixture.h"

#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tavlo {
namespace {

using testing::LibraryFixture;

std::uintmax_t writeAheadLogSize(const LibraryFixture& library)
{
    return std::filesystem::file_size(library.paths.database.string() + "-wal");
}

// Indexes some clip text and deletes it again in a few separate writes, each asking for a scrub,
// as the clip repository does when clips are deleted one after another.
void deleteInBurst(LibraryFixture& library)
{
    library.write([](Connection& connection) {
        for (int row = 1; row <= 200; ++row)
            connection.execute("INSERT INTO clip_search (rowid, body, extra) VALUES (?, ?, 'text')", row,
                               "secret marker " + std::to_string(row));
    });
    for (int first = 1; first <= 200; first += 70) {
        library.write([first](Connection& connection) {
            connection.execute("DELETE FROM clip_search WHERE rowid BETWEEN ? AND ?", first, first + 69);
        });
        library.database->traceScrubber().schedule();
    }
}

TEST(DeletedTraceScrubber, DeletionBurstIsScrubbedOnceAndLeavesTheLogEmpty)
{
    LibraryFixture library;
    DeletedTraceScrubber& scrubber = library.database->traceScrubber();
    deleteInBurst(library);
    library.settle();
    EXPECT_TRUE(scrubber.state().isScheduled);
    EXPECT_EQ(library.clock.pendingTimerCount(), 1u) << "three requests within the delay wait for one scrub";
    ASSERT_GT(writeAheadLogSize(library), 0u);

    library.advance(Duration::milliseconds(999));
    EXPECT_GT(writeAheadLogSize(library), 0u) << "nothing happens before the delay has passed";

    library.advance(Duration::milliseconds(1));
    EXPECT_EQ(writeAheadLogSize(library), 0u);
    EXPECT_FALSE(scrubber.state().isScheduled);
    EXPECT_EQ(scrubber.state().failedAttempts, 0);
    EXPECT_EQ(library.clock.pendingTimerCount(), 0u);
}

TEST(DeletedTraceScrubber, ClosingRunsTheWaitingScrubAtOnceAndTakesNoLaterRequest)
{
    LibraryFixture library;
    DeletedTraceScrubber& scrubber = library.database->traceScrubber();
    deleteInBurst(library);
    library.settle();
    ASSERT_GT(writeAheadLogSize(library), 0u);

    spawnDetached(library.executor, scrubber.finishBeforeClosing());
    library.settle();
    EXPECT_EQ(writeAheadLogSize(library), 0u) << "quitting right after a deletion still scrubs it";
    EXPECT_FALSE(scrubber.state().isScheduled);
    EXPECT_EQ(library.clock.pendingTimerCount(), 0u) << "the scheduled scrub stopped waiting";

    scrubber.schedule();
    EXPECT_FALSE(scrubber.state().isScheduled) << "a closing library schedules nothing more";
}

TEST(DeletedTraceScrubber, RefusedCheckpointIsRetriedEverySecondFiveTimesThenWaitsForARequest)
{
    testing::CapturedLog log;
    LibraryFixture library;
    DeletedTraceScrubber& scrubber = library.database->traceScrubber();
    deleteInBurst(library);
    library.settle();

    // A reader of another connection still inside the log makes every truncating checkpoint busy.
    std::unique_ptr<Connection> reader = Connection::open(library.paths.database, ConnectionOptions{.readOnly = true});
    reader->execute("BEGIN");
    reader->query("SELECT count(*) FROM meta").step();

    library.advance(Duration::seconds(1));
    EXPECT_EQ(scrubber.state().failedAttempts, 1);
    EXPECT_EQ(log.messages("storage"), std::vector<std::string>{"Scrubbing deleted clips from the database files deferred"});
    EXPECT_EQ(library.clock.pendingTimerCount(), 1u) << "a retry waits for the same delay";

    for (int attempt = 2; attempt <= 5; ++attempt)
        library.advance(Duration::seconds(1));
    EXPECT_EQ(scrubber.state().failedAttempts, 5);
    EXPECT_EQ(log.messages("storage").size(), 5u);
    EXPECT_EQ(library.clock.pendingTimerCount(), 0u) << "after five failures in a row it stops retrying";

    scrubber.schedule();
    library.advance(Duration::seconds(1));
    EXPECT_EQ(scrubber.state().failedAttempts, 6) << "a new request still gets one attempt";
    EXPECT_EQ(library.clock.pendingTimerCount(), 0u);

    reader->execute("COMMIT");
    scrubber.schedule();
    library.advance(Duration::seconds(1));
    EXPECT_EQ(scrubber.state().failedAttempts, 0) << "a success clears the count";
    EXPECT_EQ(writeAheadLogSize(library), 0u);
}

// An index many merge steps large, in many segments, holding one deleted row's text.
void fillIndexOfManySteps(LibraryFixture& library)
{
    for (int write = 0; write < 16; ++write) {
        library.write([write](Connection& connection) {
            for (int row = 1; row <= 400; ++row) {
                std::string body;
                for (int word = 0; word < 60; ++word)
                    body += "w" + std::to_string((write * 7919 + row * 104729 + word * 15485863) % 1'000'003) + " ";
                connection.execute("INSERT INTO clip_search (rowid, body, extra) VALUES (?, ?, 'text')", write * 1000 + row, body);
            }
        });
    }
    library.write([](Connection& connection) {
        connection.execute("INSERT INTO clip_search (rowid, body, extra) VALUES (99999, 'qz7scrubmarker', 'text')");
    });
    library.write([](Connection& connection) { connection.execute("DELETE FROM clip_search WHERE rowid = 99999"); });
}

// The scrub goes on step after step until the whole index is one segment, and the deleted row's
// text is gone from the file.
TEST(DeletedTraceScrubber, AnIndexOfManyStepsIsMergedWholeAndKeepsNoDeletedText)
{
    LibraryFixture library;
    fillIndexOfManySteps(library);
    const FullTextStructure before = library.read([](Connection& connection) { return FullTextStructure::read(connection); });
    ASSERT_GT(before.segmentCount(), 1);
    ASSERT_GT(before.leafPageCount(), 2 * DeletedTraceScrubber::mergePagesPerStep) << "the index needs several steps";

    EXPECT_TRUE(syncWait(library.database->traceScrubber().scrub()));
    const FullTextStructure after = library.read([](Connection& connection) { return FullTextStructure::read(connection); });
    EXPECT_EQ(after.segmentCount(), 1);
    library.close();
    EXPECT_EQ(testing::filesHolding(library.paths.applicationSupport, {"qz7scrubmarker"}), std::vector<std::string>{});
}

Task<void> scrubInto(std::shared_ptr<DeletedTraceScrubber> scrubber, std::optional<bool>* succeeded)
{
    *succeeded = co_await scrubber->scrub();
}

// A reader that keeps its snapshot through the scrub (at launch, a count of a smart pinboard over a
// million clips) keeps every checkpoint from starting the log over. The merge then waits at the
// log's bound until the reader lets go, instead of writing on: the log would hold all the merge
// rewrote, and the closing checkpoint would copy it in the writer's turn while every copy waits.
TEST(DeletedTraceScrubber, TheMergeWaitsAtTheLogsBoundWhileAReaderHoldsTheLog)
{
    LibraryFixture library;
    fillIndexOfManySteps(library);
    library.database->writer().blockingWriteWithoutTransaction([](Connection& writer) { writer.checkpoint(CheckpointMode::truncate); });
    constexpr int bound = 200;
    const auto scrubber = DeletedTraceScrubber::make({library.database, &library.database->writer()}, library.clock, library.executor,
                                                     DeletedTraceScrubber::defaultDelay, bound);
    std::unique_ptr<Connection> reader = Connection::open(library.paths.database, ConnectionOptions{.readOnly = true});
    reader->execute("BEGIN");
    reader->query("SELECT count(*) FROM meta").step();

    std::optional<bool> succeeded;
    spawnDetached(library.executor, scrubInto(scrubber, &succeeded));
    library.settle();
    EXPECT_EQ(succeeded, std::nullopt) << "the merge waits for the reader";
    const std::int64_t heldLog = library.writeAheadLogFrames();
    EXPECT_GT(heldLog, bound) << "the steps up to the bound were written";
    EXPECT_LE(heldLog, bound + 2 * DeletedTraceScrubber::mergePagesPerStep) << "no more than one step past the bound";
    library.advance(LogBound::pauseWhileHeld);
    EXPECT_EQ(library.writeAheadLogFrames(), heldLog) << "nor while it waits";

    reader->execute("COMMIT");
    for (int pause = 0; pause < 1000 && !succeeded; ++pause)
        library.advance(LogBound::pauseWhileHeld);
    EXPECT_EQ(succeeded, std::optional(true));
    EXPECT_EQ(writeAheadLogSize(library), 0u);
    EXPECT_EQ(library.read([](Connection& connection) { return FullTextStructure::read(connection); }).segmentCount(), 1);
}

// A scrub owed is on disk before the deletion that owes it commits and outlives the library's
// closing; only a scrub that began after the last record takes the record away, and a library
// opened with the record present scrubs at once.
TEST(DeletedTraceScrubber, AnOwedScrubStaysRecordedUntilAScrubThatCoversItSucceeds)
{
    LibraryFixture library;
    DeletedTraceScrubber* scrubber = &library.database->traceScrubber();
    const std::filesystem::path marker = scrubber->pendingMarker();
    EXPECT_EQ(marker.filename(), "Tavlo.sqlite-purge-pending");
    EXPECT_FALSE(scrubber->isPending());
    // Deleted without a scheduled scrub: one waiting on the clock would outlive the closing below
    // on its own connections and scrub behind the reopened library's back.
    library.write([](Connection& connection) {
        connection.execute("INSERT INTO clip_search (rowid, body, extra) VALUES (1, 'secret marker', 'text')");
        connection.execute("DELETE FROM clip_search WHERE rowid = 1");
    });
    scrubber->recordPending();
    EXPECT_TRUE(std::filesystem::exists(marker));

    // A deletion recorded while a scrub runs (inside its merging write) is left for the next one.
    bool recordsDuringTheScrub = true;
    scrubber->scrubAlso([&](Connection&) {
        if (std::exchange(recordsDuringTheScrub, false))
            scrubber->recordPending();
    });
    EXPECT_TRUE(syncWait(scrubber->scrub()));
    EXPECT_TRUE(scrubber->isPending());
    EXPECT_TRUE(std::filesystem::exists(marker));

    // Closed before the next scrub: the record is there at the next opening, which scrubs.
    library.settle();
    library.database.reset();
    library.database = TavloDatabase::open(library.paths, BackgroundScheduling{library.clock, library.executor});
    scrubber = &library.database->traceScrubber();
    EXPECT_TRUE(scrubber->isPending());
    EXPECT_TRUE(scrubber->state().isScheduled);
    library.advance(DeletedTraceScrubber::defaultDelay);
    EXPECT_FALSE(scrubber->isPending());
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(writeAheadLogSize(library), 0u);
}

} // namespace
} // namespace tavlo
