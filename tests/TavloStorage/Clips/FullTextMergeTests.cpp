// Merging the search index between writes: ingests leave the merging to the merger, whose steps
// keep the index small without ever losing or doubling a row, and a library closed while a run is
// still asked for stays sound.
#include "ClipTesting.h"

#include "TavloStorage/FullTextMerger.h"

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

    static std::string text(int n) { return "shared words of copy unique" + std::to_string(n); }
};

TEST_F(FullTextMergeTest, IngestsLeaveMergingToTheMergerWhichKeepsTheIndexSmall)
{
    // The merger's runs wait on the executor, which the test holds back.
    constexpr int copies = 40;
    for (int n = 0; n < copies; ++n)
        ingest(textCopy(text(n)));
    EXPECT_EQ(segments(), copies) << "each ingest added its segment and merged none";
    EXPECT_TRUE(library.database->fullTextMerger().isScheduled());
    expectEveryTextFoundOnce(copies);

    // Steps interleaved with more ingests, as they meet on the writer.
    EXPECT_TRUE(syncWait(library.database->fullTextMerger().step()));
    ingest(textCopy(text(copies)));
    expectEveryTextFoundOnce(copies + 1);

    library.settle();
    EXPECT_FALSE(library.database->fullTextMerger().isScheduled());
    EXPECT_LT(segments(), FullTextMerger::segmentsPerLevel);
    EXPECT_FALSE(syncWait(library.database->fullTextMerger().step())) << "nothing is left to merge";
    expectEveryTextFoundOnce(copies + 1);
}

TEST_F(FullTextMergeTest, ALibraryClosedWithARunStillAskedForStaysSound)
{
    for (int n = 0; n < 20; ++n)
        ingest(textCopy(text(n)));
    ASSERT_TRUE(library.database->fullTextMerger().isScheduled());

    // The run still asked for keeps the merger, and so the pool, until it has merged.
    const std::weak_ptr<FullTextMerger> merger = library.database->fullTextMerger().weak_from_this();
    repository.reset();
    library.database.reset();
    ASSERT_FALSE(merger.expired());
    while (!merger.expired()) {
        if (library.executor.runUntilIdle() == 0)
            std::this_thread::yield();
    }

    EXPECT_TRUE(TavloDatabase::checkHealth(library.paths.database));
    library.database = TavloDatabase::open(library.paths, BackgroundScheduling{library.clock, library.executor});
    EXPECT_LT(segments(), FullTextMerger::segmentsPerLevel);
    EXPECT_EQ(count("SELECT count(*) FROM clip_search WHERE clip_search MATCH 'shared'"), 20);
}

} // namespace
} // namespace tavlo::testing
