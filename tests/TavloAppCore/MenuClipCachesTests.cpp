/*
 * Checks when MenuClipCaches refreshes and where its clips come from. A test fills the fixture's
 * pinboards, warm list and fake search, calls refresh, advances the clock past the debounce and
 * drains the main queue before reading the caches. Pinboard clips come from one search per board,
 * while pinned clips come from the warm list unless it is long enough to have left some out.
 */
#include "TavloAppCore/MenuClipCaches.h"

#include "AppCoreTesting.h"
#include "DomainFakes/FakePagedSearch.h"
#include "DomainFakes/SampleSummaries.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

Pinboard board(std::uint32_t number)
{
    return Pinboard{PinboardID(numberedUUID(1000 + number)), "Board", std::nullopt, std::nullopt, 0, std::nullopt, PinboardSort::manual};
}

ClipSummary pinned(std::uint32_t number, Sensitivity sensitivity = Sensitivity::none)
{
    ClipSummary clip = summary(number);
    clip.isPinned = true;
    clip.sensitivity = sensitivity;
    return clip;
}

// A warm list of `count` clips numbered from 1, with the given clips in front.
std::vector<ClipSummary> warmList(std::size_t count, std::vector<ClipSummary> front)
{
    // Fillers are unpinned and count up from 500, clear of the small numbers the tests pin. With
    // four clips in front and a count of 50, they run from 500 to 545.
    for (std::uint32_t number = 500; front.size() < count; ++number)
        front.push_back(summary(number));
    return front;
}

class MenuClipCachesTests : public AppCoreTest {
protected:
    std::shared_ptr<MenuClipCaches> makeCaches()
    {
        // The search is handed over here, so a test that replaces it must do so before this call.
        // The pinboards and the warm list are read through `this` at refresh time, so the caches
        // must not be refreshed after the fixture is gone.
        return MenuClipCaches::make(MenuClipCaches::Sources{search, [this] { return pinboards; }, [this] { return warm; }}, main, clock);
    }

    std::shared_ptr<FakePagedSearch> search = std::make_shared<FakePagedSearch>();
    std::vector<Pinboard> pinboards;
    std::vector<ClipSummary> warm;
};

TEST_F(MenuClipCachesTests, BurstOfRequestsRefreshesOnceAfterTheDebounce)
{
    pinboards = {board(1), board(2)};
    search->setClips(SearchScope::pinboard(board(1).id), {summary(1), summary(2)});
    // A page without a value makes the search fail.
    search->setPages(SearchScope::pinboard(board(2).id), {std::nullopt});
    const auto caches = makeCaches();

    for (int request = 0; request < 20; ++request) {
        caches->refresh();
        // The twenty requests span 180 ms, but each comes only 9 ms after the one before and
        // restarts the wait, so nothing has been searched by the end.
        advance(Duration::milliseconds(9), Duration::milliseconds(9));
    }
    EXPECT_TRUE(search->queries().empty());
    advance(Duration::milliseconds(20), Duration::milliseconds(20));
    main.runUntilIdle();

    const auto queries = search->queries();
    // One query for each board, whatever the number of requests. The empty warm list adds no
    // search for pinned clips.
    ASSERT_EQ(queries.size(), 2u);
    for (const SearchQuery& query : queries) {
        EXPECT_EQ(query.limit, 10);
        EXPECT_EQ(query.scope, SearchScope(SearchScope::Case::history));
        EXPECT_NE(std::find(query.filters.begin(), query.filters.end(), SearchFilter(SearchFilter::Case::excludeSensitive)),
                  query.filters.end());
    }
    EXPECT_EQ(idsOf(caches->pinboardClips().at(board(1).id)), (std::vector{clip(1), clip(2)}));
    EXPECT_TRUE(caches->pinboardClips().at(board(2).id).empty()); // its search failed
    EXPECT_FALSE(caches->isRefreshPending());
}

TEST_F(MenuClipCachesTests, PinnedClipsComeFromTheWarmListUnlessItMayMissSome)
{
    struct Case {
        const char* name;
        std::size_t warmCount;
        std::optional<std::vector<ClipSummary>> pinnedSearch; // none: the search fails
        std::vector<ClipID> expected;
        std::size_t queries;
    };
    const Case cases[] = {
        {"short warm list", 50, std::vector{summary(40)}, {clip(1), clip(2), clip(3)}, 0},
        {"long warm list with few pinned", 200, std::vector{summary(40), summary(41)}, {clip(40), clip(41)}, 1},
        {"failing search keeps the warm list's", 200, std::nullopt, {clip(1), clip(2), clip(3)}, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A new fake for each row starts the query count at zero.
        search = std::make_shared<FakePagedSearch>();
        search->setPages(SearchScope(SearchScope::Case::pinned), {each.pinnedSearch});
        // Clip 9 is pinned but concealed, and must be missing from the result even when the warm
        // list supplies it.
        warm = warmList(each.warmCount, {pinned(1), pinned(9, Sensitivity::concealed), pinned(2), pinned(3)});
        const auto caches = makeCaches();
        caches->refresh();
        advance(MenuClipCaches::debounce, MenuClipCaches::debounce);
        main.runUntilIdle();
        // At 50 clips the warm list is taken as complete and clip 40 is never looked up. At 200
        // the search result replaces it, and a failed search falls back to 1, 2 and 3.
        EXPECT_EQ(idsOf(caches->pinnedClips()), each.expected);
        EXPECT_EQ(search->queries().size(), each.queries);
    }
}

TEST_F(MenuClipCachesTests, ReleasedCachesRefreshNothing)
{
    pinboards = {board(1)};
    auto caches = makeCaches();
    caches->refresh();
    // Released while the debounce is still running: the waiting refresh must neither keep the
    // caches alive nor search on their behalf.
    caches.reset();
    advance(MenuClipCaches::debounce, MenuClipCaches::debounce);
    main.runUntilIdle();
    EXPECT_TRUE(search->queries().empty());
}

} // namespace
} // namespace tavlo::testing
