// Merging the search index once the library is quiet: the merger waits until no ingest has come for
// its delay, then merges until every level is small, without ever losing or doubling a row.
#include "ClipTesting.h"

#include "Platform/Database/DatabaseError.h"
#include "TavloStorage/FullTextMerger.h"

#include <sqlite3.h>

#include <atomic>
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

} // namespace
} // namespace tavlo::testing
