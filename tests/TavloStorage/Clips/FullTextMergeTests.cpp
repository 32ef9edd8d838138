// Merging the search index once the library is quiet: the merger waits until no ingest has come for
// its delay, then merges until every level is small, without ever losing or doubling a row.
#include "ClipTesting.h"

#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "Platform/Database/InterruptibleWork.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TavloStorage/FullTextMerger.h"
#include "TavloStorage/FullTextStructure.h"
#include "TavloStorage/LogBound.h"
#include "TavloStorage/RelevanceIndex.h"

#include <sqlite3.h>

#include <atomic>
#include <future>
#include <numeric>
#include <optional>
#include <thread>

namespace tavlo::testing {
namespace {

class FullTextMergeTest : public ClipRepositoryTest {
protected:
    std::int64_t segments()
    {
        return library.read([](Connection& connection) { return FullTextMerger::segmentCount(connection); });
    }

    FullTextStructure structure()
    {
        return library.read([](Connection& connection) { return FullTextStructure::read(connection); });
    }

    // Every ingested text must be found exactly once, whatever state the merging is in.
    void expectEveryTextFoundOnce(int ingested)
    {
        EXPECT_EQ(searchMatches("shared").size(), static_cast<std::size_t>(ingested));
        for (int n = 0; n < ingested; n += 7)
            EXPECT_EQ(searchMatches("unique" + std::to_string(n)).size(), 1u) << "text " << n;
    }

    void ingestTexts(int first, int count)
    {
        for (int n = first; n < first + count; ++n)
            ingest(textCopy("shared words of copy unique" + std::to_string(n)));
        library.settle();
    }

    static constexpr Duration justBefore = FullTextMerger::idleDelay + Duration::milliseconds(-1);
};

TEST_F(FullTextMergeTest, MergesOnlyOnceNoIngestCameForTheDelay)
{
    ingestTexts(0, 30);
    EXPECT_EQ(segments(), 30) << "each ingest added its segment; the index merges none of this size in its commits";
    EXPECT_TRUE(library.database->fullTextMerger().isScheduled());

    library.advance(justBefore);
    ingestTexts(30, 1);
    library.advance(justBefore);
    EXPECT_EQ(segments(), 31) << "an ingest within the delay starts the wait over";
    expectEveryTextFoundOnce(31);

    library.advance(Duration::milliseconds(2));
    EXPECT_FALSE(library.database->fullTextMerger().isScheduled());
    EXPECT_LT(segments(), FullTextMerger::segmentsPerLevel);
    EXPECT_FALSE(syncWait(library.database->fullTextMerger().step())) << "nothing is left to merge";
    expectEveryTextFoundOnce(31);
}

TEST_F(FullTextMergeTest, AnIngestAboutToWriteInterruptsARunningStepWhichLeavesTheIndexAsItWas)
{
    // Texts of many distinct words, so that one merge step runs long enough to be met.
    for (int n = 0; n < 30; ++n) {
        std::string text = "shared words of copy unique" + std::to_string(n);
        for (int word = 0; word < 3000; ++word)
            text += " w" + std::to_string(word * 31 + n);
        ingest(textCopy(text));
    }
    library.settle();
    const std::int64_t segmentsBefore = segments();
    // Asked again and again while the step runs, as ingests would: the first that meets its merge
    // statement interrupts it.
    std::atomic<bool> finished = false;
    std::optional<int> failure;
    std::thread stepper([&] {
        try {
            syncWait(library.database->fullTextMerger().step());
        } catch (const DatabaseError& error) {
            failure = error.primaryCode();
        }
        finished = true;
    });
    while (!finished)
        library.database->fullTextMerger().yieldToWrite();
    stepper.join();
    ASSERT_EQ(failure, SQLITE_INTERRUPT);
    EXPECT_EQ(segments(), segmentsBefore) << "the step's work was rolled back";
    expectEveryTextFoundOnce(30);

    ingestTexts(30, 1); // an interruption left nothing set that would stop the next statement
    library.advance(FullTextMerger::idleDelay);
    EXPECT_LT(segments(), FullTextMerger::segmentsPerLevel);
    expectEveryTextFoundOnce(31);
}

TEST_F(FullTextMergeTest, AStepStillWaitingForTheWriterWhenAnIngestAsksForItGivesWay)
{
    ingestTexts(0, 20);
    // The sidecar's catch-up after the copies, before the merger's delay: it would wait for the
    // writer this test holds.
    library.advance(RelevanceIndex::catchUpQuiet);
    const std::int64_t before = segments();
    // The writer is busy past the delay (an ingest on a slow disk, or other work), so the step of
    // the run that the quiet starts waits behind it, with no statement for an ingest to interrupt.
    std::promise<void> started;
    std::promise<void> release;
    std::thread busy([&] {
        library.database->writer().blockingWrite([&](Connection&) {
            started.set_value();
            release.get_future().wait();
        });
    });
    started.get_future().wait();
    library.clock.advance(FullTextMerger::idleDelay, library.executor);
    library.executor.runUntilIdle();
    library.database->fullTextMerger().yieldToWrite();
    release.set_value();
    busy.join();
    library.settle();
    EXPECT_EQ(segments(), before) << "the step gave way to the ingest";
    EXPECT_TRUE(library.database->fullTextMerger().isScheduled()) << "and the run waits for quiet again";

    library.advance(FullTextMerger::idleDelay);
    EXPECT_LT(segments(), FullTextMerger::segmentsPerLevel);
    expectEveryTextFoundOnce(20);
}

// After a burst of copies the log holds thousands of frames that the wait before a merge step
// copies in the writer's turn; the ingest that comes meanwhile interrupts that checkpoint too.
TEST(LogBoundWait, TheCheckpointIsInterruptedByTheWorkItRunsIn)
{
    TemporaryDirectory folder;
    const std::shared_ptr<DatabasePool> writer = DatabasePool::open(folder.path() / "log.sqlite", DatabaseConfiguration{});
    writer->blockingWriteWithoutTransaction([](Connection& connection) {
        connection.execute("PRAGMA wal_autocheckpoint = 0");
        connection.execute("CREATE TABLE filler (bytes BLOB)");
        connection.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)"
                           " INSERT INTO filler SELECT randomblob(3000) FROM n");
    });
    const auto logBytes = [&] { return std::filesystem::file_size(folder.path() / "log.sqlite-wal"); };
    const std::uintmax_t logged = logBytes();
    ASSERT_GT(logged, 6000u * 4096);
    VirtualClock clock;
    InterruptibleWork steps;
    std::atomic<bool> finished = false;
    std::optional<int> failure;
    std::thread waiting([&] {
        try {
            syncWait(LogBound::waitBeforeStep(writer, clock, 0, {}, {}, &steps));
        } catch (const DatabaseError& error) {
            failure = error.primaryCode();
        }
        finished = true;
    });
    while (!finished)
        steps.interrupt();
    waiting.join();
    ASSERT_EQ(failure, SQLITE_INTERRUPT);
    EXPECT_EQ(logBytes(), logged) << "the log was not emptied";
    EXPECT_EQ(writer->blockingRead([](Connection& connection) {
        Statement rows = connection.query("SELECT count(*) FROM filler");
        rows.step();
        return rows.int64(0);
    }),
              6000)
        << "an interruption left nothing set that would stop the next statement";
}

// A quit at five million clips met the wait's checkpoint of thousands of frames in the writer's
// turn, and the library stayed open for seconds: once the library is about to close the wait ends,
// whether its checkpoint had begun or not, with no error for the work that waited and the log left
// for the last connection's close.
TEST(LogBoundWait, ALibraryAboutToCloseEndsTheWaitAndItsCheckpoint)
{
    TemporaryDirectory folder;
    const std::shared_ptr<DatabasePool> writer = DatabasePool::open(folder.path() / "log.sqlite", DatabaseConfiguration{});
    writer->blockingWriteWithoutTransaction([](Connection& connection) {
        connection.execute("PRAGMA wal_autocheckpoint = 0");
        connection.execute("CREATE TABLE filler (bytes BLOB)");
        connection.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)"
                           " INSERT INTO filler SELECT randomblob(3000) FROM n");
    });
    const auto logBytes = [&] { return std::filesystem::file_size(folder.path() / "log.sqlite-wal"); };
    const std::uintmax_t logged = logBytes();
    VirtualClock clock;
    std::thread waiting([&] { syncWait(LogBound::waitBeforeStep(writer, clock, 0)); });
    writer->stopBackgroundCheckpoints();
    waiting.join();
    EXPECT_EQ(logBytes(), logged) << "the log was not emptied";
    syncWait(LogBound::waitBeforeStep(writer, clock, 0));
    EXPECT_EQ(logBytes(), logged) << "a later wait returns at once";
    EXPECT_EQ(writer->blockingRead([](Connection& connection) {
        Statement rows = connection.query("SELECT count(*) FROM filler");
        rows.step();
        return rows.int64(0);
    }),
              6000)
        << "an interruption left nothing set that would stop the next statement";
}

TEST(LogBoundWait, ALogCopiedAsideBelowTheBoundNeedsNoTurnOfTheWriter)
{
    TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "log.sqlite";
    ManualExecutor checkpoints;
    VirtualClock clock;
    // No pass of its own: only the wait's copies the log.
    const std::shared_ptr<DatabasePool> writer = DatabasePool::open(
        file,
        DatabaseConfiguration{.backgroundCheckpoints = BackgroundCheckpoints{
                                  .pages = 1'000'000, .writerPages = 1'000'000, .executor = &checkpoints, .clock = &clock}});
    writer->blockingWrite([](Connection& connection) {
        connection.execute("CREATE TABLE filler (bytes BLOB)");
        connection.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)"
                           " INSERT INTO filler SELECT randomblob(3000) FROM n");
    });
    ASSERT_LT(std::filesystem::file_size(file), 6000u * 3000) << "the rows are in the log only";

    std::promise<void> release;
    std::atomic<bool> held = false;
    std::future<void> holding = std::async(std::launch::async, [&] {
        writer->blockingWrite([&](Connection&) {
            held = true;
            release.get_future().wait();
        });
    });
    while (!held)
        std::this_thread::yield();

    std::atomic<bool> finished = false;
    spawnDetached(checkpoints, [](std::shared_ptr<DatabasePool> pool, VirtualClock& clock, std::atomic<bool>& finished) -> Task<void> {
        co_await LogBound::waitBeforeStep(pool, clock, 10'000);
        finished = true;
    }(writer, clock, finished));
    checkpoints.runUntilIdle();
    const bool finishedWhileTheWriterWasHeld = finished;
    release.set_value();
    holding.get();
    while (!finished)
        checkpoints.runUntilIdle();
    EXPECT_TRUE(finishedWhileTheWriterWasHeld);
    EXPECT_GT(std::filesystem::file_size(file), 6000u * 3000) << "the log was copied into the file";
}

TEST_F(FullTextMergeTest, ALibraryClosedWhileItsRunWaitsStaysSoundAndMergesAfterOpening)
{
    ingestTexts(0, 20);
    ASSERT_TRUE(library.database->fullTextMerger().isScheduled());
    const std::weak_ptr<FullTextMerger> merger = library.database->fullTextMerger().weak_from_this();
    repository.reset();
    library.database.reset();
    EXPECT_TRUE(merger.expired()) << "a run waiting for quiet keeps nothing alive";
    library.clock.advance(FullTextMerger::idleDelay, library.executor); // its timer finds no merger
    EXPECT_EQ(library.executor.runUntilIdle(), 0u);

    EXPECT_TRUE(TavloDatabase::checkHealth(library.paths.database));
    library.database = TavloDatabase::open(library.paths, BackgroundScheduling{library.clock, library.executor});
    EXPECT_EQ(count("SELECT count(*) FROM clip_search WHERE clip_search MATCH 'shared'"), 20);
    library.advance(FullTextMerger::idleDelay);
    EXPECT_LT(segments(), FullTextMerger::segmentsPerLevel) << "the opening asks for a run of its own";
}

// A reader that keeps its snapshot (at launch, the counts of smart pinboards over a million clips)
// keeps every checkpoint from starting the log over. The idle merges then wait at the log's bound
// until it lets go, as the other bulk background work does, instead of writing on into the log;
// an ingest noted meanwhile ends the wait without a step.
TEST_F(FullTextMergeTest, IdleMergesWaitAtTheLogsBoundWhileAReaderHoldsTheLog)
{
    // Segments written straight into the index, so that only the merger below is asked to merge
    // them: sixteen of a few dozen pages each, many steps of merging.
    constexpr int rowsPerSegment = 400;
    constexpr int segmentsWritten = 16;
    for (int segment = 0; segment < segmentsWritten; ++segment) {
        library.write([segment](Connection& connection) {
            for (int row = 1; row <= rowsPerSegment; ++row) {
                std::string body = "shared";
                for (int word = 0; word < 60; ++word)
                    body += " w" + std::to_string((segment * 7919 + row * 104729 + word * 15485863) % 1'000'003);
                connection.execute("INSERT INTO clip_search (rowid, body, extra) VALUES (?, ?, '')", segment * 1000 + row, body);
            }
        });
    }
    ASSERT_GT(structure().leafPageCount(), 6 * FullTextMerger::pagesPerStep) << "the merging needs several steps";
    library.database->writer().blockingWriteWithoutTransaction([](Connection& writer) { writer.checkpoint(CheckpointMode::truncate); });
    constexpr int bound = 200;
    const auto merger = FullTextMerger::make({library.database, &library.database->writer()}, library.clock, library.executor, bound);
    std::unique_ptr<Connection> reader = Connection::open(library.paths.database, ConnectionOptions{.readOnly = true});
    reader->execute("BEGIN");
    reader->query("SELECT count(*) FROM meta").step();

    merger->noteWrite();
    library.advance(FullTextMerger::idleDelay);
    const std::int64_t heldLog = library.writeAheadLogFrames();
    EXPECT_GT(heldLog, bound) << "the steps up to the bound were written";
    EXPECT_LE(heldLog, bound + 4 * FullTextMerger::pagesPerStep) << "no more than one step past the bound";
    EXPECT_GE(segments(), FullTextMerger::segmentsPerLevel) << "the merging waits";
    library.advance(LogBound::pauseWhileHeld);
    EXPECT_EQ(library.writeAheadLogFrames(), heldLog) << "nor while it waits";

    merger->noteWrite();
    library.advance(LogBound::pauseWhileHeld);
    EXPECT_EQ(library.writeAheadLogFrames(), heldLog) << "a write noted ends the wait, and no step follows it";
    EXPECT_TRUE(merger->isScheduled()) << "the run waits for quiet again";

    reader->execute("COMMIT");
    for (int pause = 0; pause < 1000 && merger->isScheduled(); ++pause)
        library.advance(LogBound::pauseWhileHeld);
    EXPECT_FALSE(merger->isScheduled());
    EXPECT_LT(segments(), FullTextMerger::segmentsPerLevel);
    EXPECT_EQ(count("SELECT count(*) FROM clip_search WHERE clip_search MATCH 'shared'"), rowsPerSegment * segmentsWritten);
}

// Levels of the given segment sizes, none of them merging.
FullTextStructure levelsOfPages(std::vector<std::vector<std::int64_t>> levels)
{
    FullTextStructure structure;
    for (std::vector<std::int64_t>& pages : levels)
        structure.levels.push_back({.mergingSegments = 0, .segmentPages = std::move(pages)});
    return structure;
}

TEST(FullTextMergeThresholds, ACommitNeverStartsOrJoinsAMergeOfALevelOfLargeSegments)
{
    constexpr std::int64_t small = 20;
    constexpr std::int64_t large = FullTextMerger::largeSegmentPages + 1;
    std::vector<std::int64_t> mixed(23, small);
    mixed.push_back(large);
    struct Case {
        const char* name;
        FullTextStructure structure;
        std::int64_t threshold;
    };
    const Case cases[] = {
        {"no large segment", levelsOfPages({std::vector<std::int64_t>(40, small)}), 16},
        {"large levels far below the usual threshold", levelsOfPages({{small}, std::vector<std::int64_t>(14, large)}), 16},
        {"one more would let a starting merge fill it", levelsOfPages({{small}, std::vector<std::int64_t>(15, large)}), 17},
        {"the fullest large level counts, not a fuller small one",
         levelsOfPages({std::vector<std::int64_t>(30, small), std::vector<std::int64_t>(19, large), std::vector<std::int64_t>(22, small)}),
         21},
        {"one large segment makes its level large", levelsOfPages({std::vector<std::int64_t>(24, small), {large}}), 16},
        {"a level mixing both is large", levelsOfPages({{small}, mixed}), 26},
        {"beyond the index's largest threshold", levelsOfPages({std::vector<std::int64_t>(70, large)}), 64},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(FullTextMerger::commitMergeThreshold(testCase.structure), testCase.threshold);
    }
}

// The level the index merges next, as the index picks it; a commit's merge command relies on it.
TEST(FullTextMergeThresholds, TheLevelMergedNextIsTheIndexsOwnChoice)
{
    const auto merging = [](std::vector<std::vector<std::int64_t>> levels, std::size_t level, std::int64_t segments) {
        FullTextStructure structure = levelsOfPages(std::move(levels));
        structure.levels[level].mergingSegments = segments;
        return structure;
    };
    struct Case {
        const char* name;
        FullTextStructure structure;
        std::optional<std::size_t> level;
    };
    const Case cases[] = {
        {"the fullest level, the lowest of equals", levelsOfPages({{1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}), 1},
        {"none holds the threshold", levelsOfPages({{1, 1, 1}, {1, 1}}), std::nullopt},
        {"a merge under way goes on", merging({{1, 1}, {1, 1, 1, 1, 1}, {1}}, 1, 3), 1},
        {"a level below holding more than that merge reads goes first", merging({{1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1}}, 1, 3), 0},
        {"such a level below the threshold stops all merging", merging({{1, 1, 1}, {1, 1, 1, 1}, {1}}, 1, 2), std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.structure.levelMergedNext(4), testCase.level);
    }
}

// Where a level of large segments holds so many that the merge command's largest threshold
// would let it take that level, a commit pays only on the small level the command takes first,
// and short of that merge's end, so that no budget is left over for the large level.
TEST(FullTextMergeThresholds, ACommitBeyondTheCommandsLargestThresholdMergesOnlyASmallLevelShortOfItsEnd)
{
    constexpr std::int64_t small = 20;
    constexpr std::int64_t large = FullTextMerger::largeSegmentPages + 1;
    constexpr std::int64_t owed = 120;
    FullTextStructure nearItsEnd = levelsOfPages({{10, 6}, std::vector<std::int64_t>(16, large)});
    nearItsEnd.levels[0].mergingSegments = 2;
    // The quiet steps left a level of large segments half merged.
    const auto beside = [](std::vector<std::int64_t> smallLevel, std::int64_t smallMerging) {
        FullTextStructure structure = levelsOfPages({std::move(smallLevel), {large, large, large, large}});
        structure.levels[0].mergingSegments = smallMerging;
        structure.levels[1].mergingSegments = 2;
        return structure;
    };
    struct Case {
        const char* name;
        FullTextStructure structure;
        FullTextMerger::CommitMerge merge;
    };
    const Case cases[] = {
        {"within the command's thresholds, all owed",
         levelsOfPages({std::vector<std::int64_t>(16, small), std::vector<std::int64_t>(14, large)}),
         {16, owed}},
        {"a small level starting", levelsOfPages({std::vector<std::int64_t>(16, small), std::vector<std::int64_t>(15, large)}), {16, owed}},
        {"half of what a merge still reads", nearItsEnd, {16, 8}},
        {"the large level is the fullest",
         levelsOfPages({std::vector<std::int64_t>(10, small), std::vector<std::int64_t>(17, large)}),
         {16, 0}},
        {"no level due", levelsOfPages({std::vector<std::int64_t>(10, small), std::vector<std::int64_t>(15, large)}), {16, 0}},
        {"a large level half merged, no small level due", beside(std::vector<std::int64_t>(10, small), 0), {16, 0}},
        {"a large level half merged, a small one due", beside(std::vector<std::int64_t>(16, small), 0), {16, owed}},
        {"a large level half merged, a small merge near its end", beside({10, 6}, 2), {16, 8}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const FullTextMerger::CommitMerge merge = FullTextMerger::commitMerge(testCase.structure, owed);
        EXPECT_EQ(merge.threshold, testCase.merge.threshold);
        EXPECT_EQ(merge.pages, testCase.merge.pages);
    }
}

// The index would go on with a half-merged level before any other: while a level of large
// segments is half merged, writes leave the index's own merging off.
TEST(FullTextMergeThresholds, NoAutomergeWhileALevelOfLargeSegmentsIsHalfMerged)
{
    constexpr std::int64_t small = 20;
    constexpr std::int64_t large = FullTextMerger::largeSegmentPages + 1;
    FullTextStructure largeMerging = levelsOfPages({{small, small}, {large, large}});
    largeMerging.levels[1].mergingSegments = 2;
    FullTextStructure smallMerging = levelsOfPages({std::vector<std::int64_t>(5, small), {large}});
    smallMerging.levels[0].mergingSegments = 5;
    EXPECT_EQ(FullTextMerger::automergeAfterWrite(largeMerging), 0);
    EXPECT_EQ(FullTextMerger::automergeAfterWrite(smallMerging), FullTextMerger::commitMergeThreshold(smallMerging));
}

// Quiet steps merge a level of large segments a bounded number of pages at a time, and the
// commits in between leave that merge alone.
class LargeSegmentMergeTest : public FullTextMergeTest {
protected:
    // One segment of more than `largeSegmentPages` leaf pages, written in a transaction of its
    // own straight into the index (with room for all its terms before the index writes them out):
    // long texts of a small vocabulary, so that long position lists fill the pages, each text
    // with a word of its own.
    void writeLargeSegment(std::int64_t firstRowID)
    {
        library.write([firstRowID](Connection& connection) {
            connection.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('hashsize', ?)", std::int64_t{1} << 28);
            for (std::int64_t rowID = firstRowID; rowID < firstRowID + textsPerSegment; ++rowID)
                connection.execute("INSERT INTO clip_search (rowid, body, extra) VALUES (?, ?, '')", rowID, textOfRow(rowID));
        });
    }

    static std::string ownWordOf(std::int64_t rowID) { return "r" + std::to_string(rowID); }

    static std::string textOfRow(std::int64_t rowID)
    {
        std::string text = ownWordOf(rowID);
        for (std::int64_t word = 0; word < wordsPerText; ++word)
            text.append(" w").append(std::to_string((rowID * 7919 + word * 31) % 2000));
        return text;
    }

    static constexpr std::int64_t textsPerSegment = 48;
    static constexpr std::int64_t wordsPerText = 16000;
};

TEST_F(LargeSegmentMergeTest, QuietStepsMergeALevelOfLargeSegmentsInBoundedStepsThatCommitsLeaveAlone)
{
    const std::int64_t segmentCount = FullTextMerger::segmentsPerLevel;
    for (std::int64_t segment = 0; segment < segmentCount; ++segment)
        writeLargeSegment(1 + segment * textsPerSegment);
    const FullTextStructure written = structure();
    ASSERT_EQ(written.segmentCount(), segmentCount);
    for (const FullTextStructure::Level& level : written.levels) {
        for (const std::int64_t pages : level.segmentPages)
            EXPECT_GT(pages, FullTextMerger::largeSegmentPages);
    }
    const auto expectEveryRowFoundOnce = [&] {
        for (const std::int64_t rowID : {std::int64_t{1}, 2 * textsPerSegment, segmentCount * textsPerSegment})
            EXPECT_EQ(count("SELECT count(*) FROM clip_search WHERE clip_search MATCH '" + ownWordOf(rowID) + "'"), 1) << rowID;
    };

    EXPECT_TRUE(syncWait(library.database->fullTextMerger().step()));
    const FullTextStructure halfMerged = structure();
    ASSERT_TRUE(FullTextMerger::largeLevelMerging(halfMerged)) << "a step stops after its pages";
    EXPECT_EQ(count("SELECT v FROM clip_search_config WHERE k = 'automerge'"), 0);
    expectEveryRowFoundOnce();

    // Copies between the steps: with the index's own merging left on, the first would finish the
    // large level inside its commit.
    ingestTexts(0, 3);
    const FullTextStructure afterCopies = structure();
    ASSERT_FALSE(afterCopies.levels.empty());
    EXPECT_EQ(afterCopies.levels.back().segmentPages, halfMerged.levels.back().segmentPages) << "the copies merged none of it";
    EXPECT_EQ(count("SELECT v FROM clip_search_config WHERE k = 'automerge'"), 0);

    int steps = 1;
    while (syncWait(library.database->fullTextMerger().step()))
        ++steps;
    EXPECT_GT(steps, 2);
    EXPECT_FALSE(FullTextMerger::largeLevelMerging(structure()));
    EXPECT_EQ(count("SELECT v FROM clip_search_config WHERE k = 'automerge'"), FullTextMerger::commitMergeThreshold(structure()));
    expectEveryRowFoundOnce();
    expectEveryTextFoundOnce(3);
}

// The pages that moved up into levels above the first in one commit: what its merging wrote.
std::int64_t pagesMergedBetween(const FullTextStructure& before, const FullTextStructure& after)
{
    std::int64_t merged = 0;
    for (std::size_t level = 1; level < after.levels.size(); ++level) {
        const FullTextStructure::Level empty;
        const std::vector<std::int64_t>& pagesBefore = (level < before.levels.size() ? before.levels[level] : empty).segmentPages;
        const std::vector<std::int64_t>& pagesAfter = after.levels[level].segmentPages;
        merged += std::max<std::int64_t>(0,
                                         std::accumulate(pagesAfter.begin(), pagesAfter.end(), std::int64_t{0})
                                             - std::accumulate(pagesBefore.begin(), pagesBefore.end(), std::int64_t{0}));
    }
    return merged;
}

TEST_F(FullTextMergeTest, CommitsMergeAtTheIndexsRateButNoneMoreThanItsOwnPagesPerLevel)
{
    // Texts of about ten leaf pages each; the index alone would merge 64 pages per level at once
    // in every commit that completes 64 pages written.
    constexpr int copies = 80;
    std::optional<std::int64_t> pagesPerCopy;
    std::int64_t largestMerge = 0;
    for (int n = 0; n < copies; ++n) {
        std::string text = "shared words of copy unique" + std::to_string(n);
        for (int word = 0; word < 3000; ++word)
            text += " w" + std::to_string(word * 31 + n);
        const FullTextStructure before = structure();
        ingest(textCopy(text));
        const FullTextStructure after = structure();
        if (!pagesPerCopy)
            pagesPerCopy = after.leafPageCount();
        SCOPED_TRACE("copy " + std::to_string(n));
        // Within twice its share: the texts' pages vary, and a merge ends only at a term.
        const std::int64_t merged = pagesMergedBetween(before, after);
        EXPECT_LE(merged, 2 * *pagesPerCopy * static_cast<std::int64_t>(after.levels.size()));
        largestMerge = std::max(largestMerge, merged);
    }
    EXPECT_GT(largestMerge, 0) << "the commits merged";
    EXPECT_LT(segments(), 32) << "and kept up with the segments they wrote";
    library.settle();
    expectEveryTextFoundOnce(copies);
}

TEST_F(FullTextMergeTest, AnIngestResetsTheCommitMergeThresholdToWhatItsIndexCallsFor)
{
    library.write(
        [](Connection& connection) { connection.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('automerge', 40)"); });
    ingestTexts(0, 1);
    EXPECT_EQ(count("SELECT v FROM clip_search_config WHERE k = 'automerge'"), FullTextMerger::commitMergeThreshold(structure()));
}

} // namespace
} // namespace tavlo::testing
