// The panel's search session over the real repository: what the user types is parsed, paged from
// the library with the repository's cursors and published, page after page.
#include "SearchLibrary.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TavloSearch/SearchSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using testing::idsOf;
using testing::PlantedClip;

Task<std::optional<SearchResults>> nextResults(AsyncStream<SearchResults>* stream)
{
    co_return co_await stream->next();
}

TEST(SearchSessionOverTheLibrary, TypedFiltersAndCursorsPageThroughTheLibrary)
{
    // Made first, so it is gone last: the library's reader threads hand their results over to it
    // until the library closes.
    ThreadPool pool(2);
    testing::SearchLibrary library;
    const std::vector<PlantedClip> links = library.plantMany(
        5, [](std::int64_t index) { return testing::ClipFields{.text = "docs " + std::to_string(index), .kind = "link"}; });
    library.plant({.text = "docs as text"});
    library.plant({.text = "unrelated", .kind = "link"});

    VirtualClock clock;
    const std::shared_ptr<const TimeSource> time(std::shared_ptr<void>(), &library.time);
    auto repository = std::make_shared<SearchRepository>(library.database, library.time);
    std::shared_ptr<SearchSession> session =
        SearchSession::make(repository, QueryParser({}, {}, {}, time, Calendar("UTC", "en_US")), 2, Duration::zero(), time, pool, clock);
    AsyncStream<SearchResults> results = session->results();

    syncWait(session->search("type:link docs", {}, SearchScope(SearchScope::Case::history)));
    std::optional<SearchResults> published = syncWait(nextResults(&results));
    ASSERT_TRUE(published);
    EXPECT_EQ(published->query.filters, std::vector<SearchFilter>{SearchFilter::kinds({ContentKind::link})});
    EXPECT_EQ(idsOf(published->items), (std::vector<ClipID>{links[4].id, links[3].id}));
    EXPECT_FALSE(published->isComplete);

    for (int more = 0; more < 2; ++more) {
        syncWait(session->loadMore());
        published = syncWait(nextResults(&results));
        ASSERT_TRUE(published);
    }
    std::vector<ClipID> newestFirst = idsOf(links);
    std::reverse(newestFirst.begin(), newestFirst.end());
    EXPECT_EQ(idsOf(published->items), newestFirst);
    EXPECT_TRUE(published->isComplete);
}

} // namespace
} // namespace tavlo
