// Content sealed after it was stored in the clear leaves no plain copy behind: checked by reading
// every byte of the database, its write-ahead log and the blob files.
#include "SealingTesting.h"

#include "TavloStorage/RelevanceIndex.h"

namespace tavlo::testing {
namespace {

TEST_F(SealingTest, SealingAndItsPurgeLeaveNoPlainTraceInTheLibraryFiles)
{
    // The marker as stored text and as the search index tokenizes it.
    const std::vector<std::string> marker{"Zq7MarkerXv9", "zq7markerxv9"};
    const ClipID small = ingest(textCopy("vault Zq7MarkerXv9 opens at nine")).summary.id;
    const ClipID large = ingest(textCopy("begin " + std::string(40'000, '.') + " Zq7MarkerXv9 end")).summary.id;
    const ClipID edited = ingest(textCopy("first Zq7MarkerXv9 draft")).summary.id;
    apply(ClipMutation::ReplaceText{"second draft"}, edited);
    syncWait(repository->setRecognizedText("scanned Zq7MarkerXv9", small));
    // The relevance sidecar has indexed the marker too.
    library.settle();
    ASSERT_TRUE(library.read([](Connection& connection) { return RelevanceIndex::changePosition(connection); }) > 0);
    ASSERT_FALSE(filesHolding(library.paths.applicationSupport, marker).empty()) << "the scan can see the marker";

    for (const ClipID& clip : {small, large, edited})
        setSensitivity(clip, Sensitivity::sensitive);
    EXPECT_FALSE(repository->purgeIsPending());
    // The sidecar is rewritten by the catch-up after the purge, away from the library's writer.
    library.settle();
    EXPECT_EQ(filesHolding(library.paths.applicationSupport, marker), std::vector<std::string>{}) << "while the library is open";

    repository.reset();
    library.close();
    EXPECT_EQ(filesHolding(library.paths.applicationSupport, marker), std::vector<std::string>{}) << "once it is closed";
}

} // namespace
} // namespace tavlo::testing
