// What the ports offer every implementation: counting a pinboard through search alone, the searcher
// that cannot count rules, and the low-space threshold.
#include "FakeClipSearching.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloDomain/StorageSpaceMonitoring.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Exercises behaviour the ports supply themselves, through a fake searcher that serves a prepared
// list of clips and records the queries it receives. Counting a pinboard runs as a chain of
// searches, each continued from the cursor of the page before, so the recorded queries show how
// the total came about. This helper makes the clips, which differ only in their random
// identifiers.
std::vector<ClipSummary> summaries(std::size_t count)
{
    std::vector<ClipSummary> result;
    for (std::size_t index = 0; index < count; ++index) {
        result.push_back(ClipSummary{
            .id = ClipID(UUID::random()),
            .kind = ContentKind::text,
            .title = std::nullopt,
            .previewText = "clip",
            .primaryFacet = std::nullopt,
            .sourceApp = std::nullopt,
            .createdAt = Timestamp(1),
            .lastUsedAt = Timestamp(1),
            .copyCount = 1,
            .isPinned = false,
            .sensitivity = Sensitivity::none,
            .byteSize = 4,
            .thumbnailKey = std::nullopt,
            .expiresAt = std::nullopt,
            .hasRecognizedText = false,
            .isLocked = false,
            .isEdited = false,
        });
    }
    return result;
}

// `parse` returns an optional that is dereferenced during static initialisation, so the text must
// be a valid UUID.
const PinboardID board(*UUID::parse("017F22E2-79B0-7CC3-98C4-DC0C0C07398F"));

TEST(CountPinboardClips, PagesThroughTheWholePinboard)
{
    testing::FakeClipSearching searcher(summaries(1234));
    // 1234 clips make pages of 500, 500 and 234, hence the three queries expected below.
    EXPECT_EQ(syncWait(searcher.countPinboardClips(board)), 1234);

    const auto& queries = searcher.queries();
    ASSERT_EQ(queries.size(), 3u);
    // The pinboard is given as a filter within the history scope, and the first page carries no
    // cursor.
    const SearchQuery firstPage{
        "", {SearchFilter::pinboard(board)}, SearchScope(SearchScope::Case::history), 500, std::nullopt, SearchSort::recency, std::nullopt};
    EXPECT_EQ(queries[0], firstPage);
    // Numbering the clips down from 1234, the first page ends at 735 and the second at 235; each
    // cursor is the last number already served.
    EXPECT_EQ(queries[1].cursor, (SearchCursor{735}));
    EXPECT_EQ(queries[2].cursor, (SearchCursor{235}));
    for (const auto& query : queries)
        EXPECT_EQ(query.limit, 500);
}

TEST(CountPinboardClips, StopsAfterOnePageWithoutNextCursor)
{
    // 500 is the edge case: a full page without a next cursor must not cause a second, empty
    // search.
    for (std::size_t members : {0u, 1u, 500u}) {
        SCOPED_TRACE(members);
        testing::FakeClipSearching searcher(summaries(members));
        EXPECT_EQ(syncWait(searcher.countPinboardClips(board)), static_cast<std::int64_t>(members));
        EXPECT_EQ(searcher.queries().size(), 1u);
    }
}

TEST(CountPinboardClips, AFailingSearchFailsTheCount)
{
    testing::FakeClipSearching searcher(summaries(1234));
    // The index counts from zero: the first page succeeds, the second throws, and the 500 clips
    // already counted are not returned as a total.
    searcher.failingSearch = 1;
    EXPECT_THROW(syncWait(searcher.countPinboardClips(board)), StorageError);
    EXPECT_EQ(searcher.queries().size(), 2u);
}

TEST(ClipSearching, ASearcherThatDoesNotEvaluateRulesCountsNone)
{
    testing::FakeClipSearching searcher(summaries(3));
    // nullopt means "cannot say", which a caller can tell apart from a count of 0.
    EXPECT_EQ(syncWait(searcher.countMatchingRule(SmartRule::all({}))), std::nullopt);
}

TEST(StorageSpaceMonitoring, LowMeansBelowOneGibibyte)
{
    static_assert(StorageSpaceMonitoring::lowSpaceThreshold == 1024 * 1024 * 1024);
    // The threshold itself is still enough space; one byte less is low.
    EXPECT_FALSE(StorageSpaceMonitoring::isLowOnSpace(1'073'741'824));
    EXPECT_TRUE(StorageSpaceMonitoring::isLowOnSpace(1'073'741'823));
}

} // namespace
} // namespace tavlo
