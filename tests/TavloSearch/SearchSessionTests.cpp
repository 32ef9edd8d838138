// The live search session: debounce, generations, paging, the substring top-up and failures, run
// deterministically on a manual executor and a virtual clock.
#include "TavloSearch/SearchSession.h"

#include "FakeClipSearching.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/LogStore.h"
#include "ResultsCollector.h"
#include "SearchTestSupport.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

using testing::clip;
using testing::FakeClipSearching;
using testing::idsOf;
using testing::largest;
using testing::page;
using testing::ResultsCollector;
using testing::sharedSummaries;
using testing::summary;

// 3 January 2024, 12:30:45.123 UTC.
const std::int64_t now = testing::utc(2024, 1, 3, 12, 30) + 45'123;
// The default scope of the search helper below.
const SearchScope history(SearchScope::Case::history);

// Each test drives a session by hand: a search is spawned, the executor runs it up to the fetch,
// the fake searcher answers or fails that call by its index, and another run lets the session
// publish. Time moves only when a test moves it, separately for the wall clock used for dates and
// the virtual clock used for delays and elapsed times.
class SearchSessionTest : public ::testing::Test {
protected:
    ~SearchSessionTest() override
    {
        // Let every debounce end and every fetch fail, so no page task outlives the test.
        for (int round = 0; round < 3; ++round) {
            // One second is well beyond the 120 millisecond debounce. The clock has to move before
            // the pending calls are failed, because a search still waiting in its debounce has no
            // call to fail yet.
            clock.advance(Duration::seconds(1), executor);
            searcher->failAllPending();
            executor.runUntilIdle();
        }
        // The reader goes before the session it listens to, and the last run lets both wind down
        // while the executor and the clock still exist.
        collector.reset();
        session.reset();
        executor.runUntilIdle();
    }

    // The parser gets empty listers, so the texts in these tests avoid tokens that need a list of
    // applications, pinboards or tags. The calendar is in UTC, which makes day limits fall on UTC
    // midnight.
    std::shared_ptr<SearchSession> makeSession(std::int64_t pageSize, Duration debounce)
    {
        QueryParser parser({}, {}, {}, time, Calendar("UTC", "en_US"));
        return SearchSession::make(searcher, std::move(parser), pageSize, debounce, time, executor, clock);
    }

    // Spawning only queues the work; it starts with the next run. The handle tells whether the
    // request has finished. Many tests drop it and still expect the search to go on.
    TaskHandle search(std::string text, std::vector<SearchFilter> filters = {}, SearchScope scope = history)
    {
        return spawn(executor, session->search(std::move(text), std::move(filters), std::move(scope)));
    }
    TaskHandle loadMore() { return spawn(executor, session->loadMore()); }
    void run() { executor.runUntilIdle(); }
    // Refers to the current collector's own list, so take it again after replacing the collector.
    const std::vector<SearchResults>& published() const { return collector->values(); }

    ManualExecutor executor;
    VirtualClock clock;
    std::shared_ptr<testing::CountingTimeSource> time = std::make_shared<testing::CountingTimeSource>(now);
    std::shared_ptr<FakeClipSearching> searcher = std::make_shared<FakeClipSearching>();
    // The initializer uses the searcher, the time source, the executor and the clock, so those
    // must stay declared above it.
    std::shared_ptr<SearchSession> session = makeSession(60, SearchSession::defaultRelevanceDebounce);
    // Subscribes before any search runs, so a test sees every publication that its reader takes
    // up.
    std::unique_ptr<ResultsCollector> collector = std::make_unique<ResultsCollector>(executor, session->results());
};

// A page of zero or fewer rows could make no progress, so 0 and -5 are both raised to 1 while
// valid sizes pass unchanged.
TEST_F(SearchSessionTest, PageSizesBelowOneCountAsOne)
{
    for (auto [given, stored] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {60, 60}})
        EXPECT_EQ(makeSession(given, Duration::zero())->pageSize(), stored) << given;
}

TEST_F(SearchSessionTest, ARecencySearchFetchesAtOnceAndPublishesWhenThePageArrives)
{
    const std::vector<SearchFilter> callerFilters{SearchFilter::kinds({ContentKind::image}), SearchFilter(SearchFilter::Case::pinnedOnly)};
    auto searching = search("type:link report", callerFilters, SearchScope(SearchScope::Case::pinned));
    run();
    // Recency searches skip the debounce, so the call is there without moving the clock.
    ASSERT_EQ(searcher->callCount(), 1u);
    const SearchQuery asked = searcher->query(0);
    EXPECT_EQ(asked.text, "report");
    // The caller's filters come first; the typed kind joins the caller's kinds.
    EXPECT_EQ(asked.filters,
              (std::vector{SearchFilter::kinds({ContentKind::image, ContentKind::link}), SearchFilter(SearchFilter::Case::pinnedOnly)}));
    EXPECT_EQ(asked.limit, 60);
    EXPECT_EQ(asked.cursor, std::nullopt);
    // The request stays open until its page has been handled, not merely until the fetch has
    // begun.
    EXPECT_FALSE(searching.isFinished());
    EXPECT_TRUE(published().empty()); // nothing is published when a search starts

    // Moves the clock between the fetch and its answer, which is what the elapsed time below must
    // report.
    clock.advance(Duration::milliseconds(7));
    // The cursor 17 says that more rows follow, so the results must be marked incomplete.
    searcher->respond(0, page({summary(1), summary(2)}, 17));
    run();
    EXPECT_TRUE(searching.isFinished());
    ASSERT_EQ(published().size(), 1u);
    const SearchResults& results = published().back();
    EXPECT_EQ(results.query, asked);
    EXPECT_EQ(idsOf(results.items), (std::vector{clip(1), clip(2)}));
    EXPECT_FALSE(results.isComplete);
    EXPECT_EQ(results.elapsed, Duration::milliseconds(7));
    EXPECT_FALSE(results.isLimitedToRecent);
    EXPECT_EQ(results.substringMatchCount, 0);
}

TEST_F(SearchSessionTest, AParsedQueryKeepsItsFiltersAndOrderAndTakesTheSessionsFirstPage)
{
    // Parsed a moment before midnight; the session runs it after midnight, on the typed day's terms.
    const std::int64_t typedAt = testing::utc(2024, 1, 3, 23, 59) + 59'900;
    // Has a clock of its own, so the moment of typing can differ from the moment the session runs
    // the query.
    const QueryParser parser({}, {}, {}, std::make_shared<testing::CountingTimeSource>(typedAt), Calendar("UTC", "en_US"));
    SearchQuery query = parser.parse("yesterday report", SearchScope(SearchScope::Case::pinned)).query;
    query.scopeSort = PinboardSort::mostPasted;
    // This limit and the cursor below are given only to be overridden: a new search starts at the
    // first page and uses the session's page size of 60.
    query.limit = 5;
    query.cursor = SearchCursor{9};
    // Now it is 4 January, 100 milliseconds past midnight. Had the session worked out "yesterday"
    // again, it would get 3 January instead of the 2 January that was meant.
    time->set(typedAt + 200);

    auto searching = spawn(executor, session->searchQuery(query));
    run();
    ASSERT_EQ(searcher->callCount(), 1u);
    const SearchQuery asked = searcher->query(0);
    EXPECT_EQ(
        asked.filters,
        (std::vector{SearchFilter::created(Timestamp(testing::utc(2024, 1, 2, 0, 0)), Timestamp(testing::utc(2024, 1, 3, 0, 0) - 1))}));
    // The order chosen for the scope belongs to the query and must pass through, unlike the limit
    // and the cursor.
    EXPECT_EQ(asked.scopeSort, PinboardSort::mostPasted);
    EXPECT_EQ(asked.limit, 60);
    EXPECT_EQ(asked.cursor, std::nullopt);
    searcher->respond(0, page({summary(1)}, std::nullopt));
    run();
    EXPECT_TRUE(searching.isFinished());
}

TEST_F(SearchSessionTest, ARelevanceSearchWaitsForTheDebounceUnlessItIsZero)
{
    auto searching = search("sort:best report");
    run();
    // Given the executor, the clock also runs the tasks that become due. At 119 milliseconds
    // nothing may be fetched; one more reaches the default debounce of 120.
    clock.advance(Duration::milliseconds(119), executor);
    EXPECT_EQ(searcher->callCount(), 0u);
    clock.advance(Duration::milliseconds(1), executor);
    ASSERT_EQ(searcher->callCount(), 1u);
    EXPECT_EQ(searcher->query(0).sort, SearchSort::relevance);

    // The same searcher is kept, so its calls add up: the second one comes from the new session
    // without any clock movement.
    session = makeSession(60, Duration::zero());
    auto undelayed = search("sort:best report");
    run();
    EXPECT_EQ(searcher->callCount(), 2u);
}

// All three requests share one fetch and finish together on its single page, which is published
// once.
TEST_F(SearchSessionTest, AnEqualSearchJoinsThePendingFirstPage)
{
    // Once during the debounce, once while the page is being fetched.
    auto first = search("sort:best report");
    run();
    auto duringDebounce = search("sort:best report");
    run();
    // Ends the debounce and starts the fetch, so the third request meets a call that is already
    // under way.
    clock.advance(SearchSession::defaultRelevanceDebounce, executor);
    auto duringFetch = search("sort:best report");
    run();
    EXPECT_EQ(searcher->callCount(), 1u);
    EXPECT_FALSE(first.isFinished() || duringDebounce.isFinished() || duringFetch.isFinished());

    searcher->respond(0, page({summary(1)}));
    run();
    EXPECT_TRUE(first.isFinished() && duringDebounce.isFinished() && duringFetch.isFinished());
    EXPECT_EQ(published().size(), 1u);
}

// Joining ends once the page has been handled. From then on the same text is a request for fresh
// rows, and the new page replaces the old rows instead of being added to them.
TEST_F(SearchSessionTest, AnEqualSearchAfterThePageWasHandledStartsOver)
{
    search("report");
    run();
    searcher->respond(0, page({summary(1), summary(2)}));
    run();
    ASSERT_EQ(published().size(), 1u);

    search("report");
    run();
    ASSERT_EQ(searcher->callCount(), 2u);
    EXPECT_EQ(published().size(), 1u); // the old rows stay visible until the new page arrives
    searcher->respond(1, page({summary(3)}));
    run();
    ASSERT_EQ(published().size(), 2u);
    EXPECT_EQ(idsOf(published().back().items), std::vector{clip(3)});
}

TEST_F(SearchSessionTest, ANewerSearchDuringTheDebounceSupersedesTheOlder)
{
    auto older = search("sort:best first");
    run();
    // Half of the debounce. The newer search starts a full wait of its own, so the later step of
    // 120 milliseconds releases only that one.
    clock.advance(Duration::milliseconds(60), executor);
    auto newer = search("sort:best second");
    run();
    EXPECT_TRUE(older.isFinished()); // its debounce was cut short
    clock.advance(SearchSession::defaultRelevanceDebounce, executor);
    ASSERT_EQ(searcher->callCount(), 1u);
    EXPECT_EQ(searcher->query(0).text, "second");
    searcher->respond(0, page({summary(2)}));
    run();
    // The older text leaves no trace, neither a fetch nor a publication.
    EXPECT_EQ(collector->texts(), std::vector<std::string>{"second"});
}

TEST_F(SearchSessionTest, AnOlderFetchIsCancelledAndItsLatePageDropped)
{
    // The second round uses a searcher that ignores cancellation. The session must then drop the
    // late page by itself, since it cannot rely on the fetch having stopped.
    for (bool honoursCancellation : {true, false}) {
        SCOPED_TRACE(honoursCancellation);
        // A fresh searcher starts its call numbers at zero again. The session and the collector
        // are rebuilt after it because each is made from the one before.
        searcher = std::make_shared<FakeClipSearching>();
        searcher->honoursCancellation = honoursCancellation;
        session = makeSession(60, SearchSession::defaultRelevanceDebounce);
        collector = std::make_unique<ResultsCollector>(executor, session->results());

        auto older = search("alpha");
        run();
        auto newer = search("beta");
        run();
        ASSERT_EQ(searcher->callCount(), 2u);
        // Shows that the older call was really cancelled in the first round and is still open in
        // the second, so the two rounds take different paths.
        EXPECT_EQ(searcher->isPending(0), !honoursCancellation);
        searcher->respond(1, page({summary(2)}));
        run();
        // The older page comes after the newer one was published, when it could overwrite the
        // visible rows if it were accepted.
        searcher->respond(0, page({summary(1)}));
        run();
        EXPECT_TRUE(older.isFinished() && newer.isFinished());
        EXPECT_EQ(collector->texts(), std::vector<std::string>{"beta"});
        EXPECT_EQ(idsOf(collector->last().items), std::vector{clip(2)});
    }
}

// Asking for more does nothing before a search, while the first page is pending or after the last
// page. In each case the request finishes at once without a call.
TEST_F(SearchSessionTest, LoadMoreFetchesTheNextPageOnceAndDropsRepeatedRows)
{
    auto beforeAnySearch = loadMore();
    run();
    EXPECT_TRUE(beforeAnySearch.isFinished());

    search("report");
    run();
    auto whileFirstPending = loadMore();
    run();
    EXPECT_TRUE(whileFirstPending.isFinished());
    EXPECT_EQ(searcher->callCount(), 1u);

    searcher->respond(0, page({summary(1), summary(2)}, 40));
    run();
    // Two requests before the executor runs must lead to one fetch, which both then wait for.
    auto first = loadMore();
    auto overlapping = loadMore();
    run();
    ASSERT_EQ(searcher->callCount(), 2u);
    // The next page repeats the query of the first with the cursor that page returned.
    EXPECT_EQ(searcher->query(1).cursor, SearchCursor{40});
    EXPECT_EQ(searcher->query(1).text, "report");
    EXPECT_FALSE(first.isFinished() || overlapping.isFinished());

    clock.advance(Duration::milliseconds(3));
    // Clip 2 was already on the first page and is dropped, leaving 1, 2 and 3. The page has no
    // cursor, so the results are now complete.
    searcher->respond(1, page({summary(2), summary(3)}));
    run();
    EXPECT_TRUE(first.isFinished() && overlapping.isFinished());
    ASSERT_EQ(published().size(), 2u);
    const SearchResults& results = published().back();
    EXPECT_EQ(idsOf(results.items), (std::vector{clip(1), clip(2), clip(3)}));
    EXPECT_TRUE(results.isComplete);
    EXPECT_EQ(results.query.cursor, std::nullopt); // the stored query keeps no cursor
    EXPECT_EQ(results.elapsed, Duration::milliseconds(3));

    auto afterLastPage = loadMore();
    run();
    EXPECT_TRUE(afterLastPage.isFinished());
    EXPECT_EQ(searcher->callCount(), 2u);
    EXPECT_EQ(published().size(), 2u);
}

TEST_F(SearchSessionTest, OneCharacterQueriesGetTheThirtyDayWindow)
{
    // The whole-number division cuts the start down to a full minute. Thirty days before 3 January
    // 2024, 12:30:45.123 is 4 December 2023, 12:30:45.123, which becomes 12:30:00.000.
    const std::int64_t windowStart = (now - 30 * testing::dayMilliseconds) / 60'000 * 60'000;
    // What counts is the searched character, not the typed length: blanks, a minus sign and quotes
    // around "a" leave one character. Two letters or an empty text get no window, and neither does
    // a query that already has a date filter.
    const struct {
        const char* text;
        std::vector<SearchFilter> filters;
        bool limited;
    } cases[] = {
        {"a", {}, true},     {"  a ", {}, true}, {"-a", {}, true},
        {"\"a\"", {}, true}, {"ö", {}, true},    {"e\u0301", {}, true}, // one character of two code points
        {"ab", {}, false},   {"", {}, false},    {"a", {SearchFilter::created(Timestamp(0), Timestamp(1))}, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        SearchQuery query{testCase.text, testCase.filters, history, 60, std::nullopt, SearchSort::recency, std::nullopt};
        // Changes the query in place by appending the window as its last filter, and returns
        // whether it did.
        EXPECT_EQ(SearchSession::limitToRecent(query, Timestamp(now)), testCase.limited);
        std::vector<SearchFilter> expected = testCase.filters;
        if (testCase.limited)
            expected.push_back(SearchFilter::created(Timestamp(windowStart), Timestamp(largest)));
        EXPECT_EQ(query.filters, expected);
    }

    // Within the same minute the window is the same, so a repeated search joins the pending one.
    search("x", {SearchFilter(SearchFilter::Case::pinnedOnly)});
    run();
    // Ten seconds later it is 12:30:55.123, still within the same minute. Without the rounding the
    // two windows would differ by ten seconds, the queries would be unequal and a second fetch
    // would follow.
    time->set(now + 10'000);
    search("x", {SearchFilter(SearchFilter::Case::pinnedOnly)});
    run();
    ASSERT_EQ(searcher->callCount(), 1u);
    EXPECT_EQ(searcher->query(0).filters.back(), SearchFilter::created(Timestamp(windowStart), Timestamp(largest)));
    // Even an empty page must carry the mark, which tells that older clips were not searched.
    searcher->respond(0, page({}));
    run();
    EXPECT_TRUE(published().back().isLimitedToRecent);
}

// The full-text page is always clip 1. Once the last page is in, the session adds recent clips
// that contain the word inside a longer one, so "port" finds "REPORT", "reporter" and "passport".
TEST_F(SearchSessionTest, SubstringMatchesFollowTheLastFullTextPage)
{
    ClipSummary pinned = summary(12, "passport scan");
    pinned.isPinned = true;
    // Clip 1 also contains "port" but is already among the full-text rows, so it must not be added
    // again. Clip 13 contains no match at all.
    const std::vector<ClipSummary> recent{summary(1, "report"), summary(10, "quarterly REPORT draft"), summary(11, "the reporter"), pinned,
                                          summary(13, "unrelated")};
    // The added rows are limited to the page size, not counting the full-text row: with size 2,
    // clips 10 and 11 fit and 12 does not. "-draft" removes clip 10, and the pinned scope leaves
    // only clip 12. The rows with a facet, a source domain, a pinboard scope or only an excluded
    // word expect no additions.
    const struct {
        const char* text;
        SearchScope scope;
        std::int64_t pageSize;
        std::vector<ClipID> expected; // after the full-text row of clip 1
    } cases[] = {
        {"port", history, 60, {clip(10), clip(11), clip(12)}},
        {"port", history, 2, {clip(10), clip(11)}},
        {"port -draft", history, 60, {clip(11), clip(12)}},
        {"port", SearchScope(SearchScope::Case::pinned), 60, {clip(12)}},
        {"port type:uuid", history, 60, {}},
        {"port from:example.com", history, 60, {}},
        {"port", SearchScope::pinboard(PinboardID(testing::numberedUUID(99))), 60, {}},
        {"-port", history, 60, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        session = makeSession(testCase.pageSize, Duration::zero());
        collector = std::make_unique<ResultsCollector>(executor, session->results());
        // Hands the recent clips to the session before the search, since the additions are looked
        // up among them.
        spawn(executor, session->primeScanner(sharedSummaries(recent)));
        run();
        EXPECT_TRUE(collector->values().empty()); // priming publishes nothing

        // The searcher is shared by all rows, so call numbers go on counting and each row needs
        // its own starting point.
        const std::size_t call = searcher->callCount();
        search(testCase.text, {}, testCase.scope);
        run();
        // The cursor 5 announces another page, which holds the additions back.
        searcher->respond(call, page({summary(1, "report")}, 5));
        run();
        EXPECT_EQ(collector->last().substringMatchCount, 0); // the top-up waits for the last page
        loadMore();
        run();
        // An empty page without a cursor ends the full-text results and lets the additions follow.
        searcher->respond(call + 1, page({}));
        run();

        const SearchResults& results = collector->last();
        std::vector<ClipID> expected{clip(1)};
        expected.insert(expected.end(), testCase.expected.begin(), testCase.expected.end());
        EXPECT_EQ(idsOf(results.items), expected);
        EXPECT_EQ(results.substringMatchCount, static_cast<std::int64_t>(testCase.expected.size()));
        EXPECT_TRUE(results.isComplete);
    }
}

TEST_F(SearchSessionTest, AFailedFirstPagePublishesEmptyIncompleteResultsAndLogsOnlyTheErrorKind)
{
    testing::TemporaryDirectory logFolder;
    // The log store is shared by the whole process, so its folder points to a temporary directory
    // and is put back further down.
    LogStore::shared().setFolder(logFolder.path());
    LogStore::shared().setStandardErrorThreshold(std::nullopt);

    search("report");
    run();
    searcher->fail(0, std::make_exception_ptr(FakeClipSearching::DatabaseBusy()));
    run();
    ASSERT_EQ(published().size(), 1u);
    EXPECT_TRUE(published().back().items.empty());
    // Empty but incomplete results set a failure apart from a search that found nothing.
    EXPECT_FALSE(published().back().isComplete);

    // There is no cursor after a failed first page, so asking for more must not start a fetch.
    auto after = loadMore();
    run();
    EXPECT_TRUE(after.isFinished());
    EXPECT_EQ(searcher->callCount(), 1u);

    const auto entries = LogStore::shared().read(LogQuery{.categories = {"search"}, .minimumLevel = LogLevel::error});
    // Both settings are restored before the next assertion, which would leave the test at once if
    // it failed and so skip them.
    LogStore::shared().setFolder(std::nullopt);
    LogStore::shared().setStandardErrorThreshold(LogLevel::notice);
    ASSERT_EQ(entries.size(), 1u);
    // The message consists of the error's type name. The searched text must not reach the log.
    EXPECT_EQ(entries[0].message, "Search failed: tavlo::testing::FakeClipSearching::DatabaseBusy");
}

// A failed next page keeps the rows and the cursor, unlike a failed first page, which publishes
// empty results.
TEST_F(SearchSessionTest, AFailedNextPagePublishesNothingAndIsAskedForAgain)
{
    search("report");
    run();
    searcher->respond(0, page({summary(1)}, 40));
    run();
    loadMore();
    run();
    searcher->fail(1, std::make_exception_ptr(FakeClipSearching::DatabaseBusy()));
    run();
    EXPECT_EQ(published().size(), 1u);

    loadMore();
    run();
    ASSERT_EQ(searcher->callCount(), 3u);
    // The same cursor as in the failed call, so no rows are skipped by the retry.
    EXPECT_EQ(searcher->query(2).cursor, SearchCursor{40});
    searcher->respond(2, page({summary(2)}));
    run();
    EXPECT_EQ(idsOf(published().back().items), (std::vector{clip(1), clip(2)}));
}

TEST_F(SearchSessionTest, ACancellationFromTheSearcherIsDroppedSilently)
{
    search("first");
    run();
    searcher->respond(0, page({summary(1)}, 9));
    run();
    search("second");
    run();
    // A cancellation counts as neither a result nor a failure, so nothing is published, not even
    // the empty results of a failed first page.
    searcher->fail(1, std::make_exception_ptr(CancellationError()));
    run();
    EXPECT_EQ(collector->texts(), std::vector<std::string>{"first"}); // the previous results stay

    // The first search had cursor 9, but starting the second one gave it up. Otherwise rows of the
    // old query could be loaded under the new one.
    loadMore();
    run();
    EXPECT_EQ(searcher->callCount(), 2u); // nothing to load until the next search
}

// Wraps one read in a task that can be waited for from a plain thread. It only holds a pointer, so
// the stream must outlive the task; the callers block until it is done.
Task<std::optional<SearchResults>> nextResults(AsyncStream<SearchResults>* stream)
{
    co_return co_await stream->next();
}

// Uses a real thread pool instead of the manual executor, so requests truly overlap.
TEST(SearchSessionThreads, RequestsFromManyThreadsAreServedOneAtATime)
{
    auto searcher = std::make_shared<FakeClipSearching>();
    // Answers each call immediately, with no test code stepping in. It captures nothing, so calls
    // from several threads share no state here.
    searcher->answer = [](const SearchQuery& query) {
        // Two pages per query: the first one has a cursor, the second repeats a row.
        if (!query.cursor)
            return page({summary(1, query.text), summary(2)}, 1);
        return page({summary(2), summary(3)});
    };
    auto time = std::make_shared<testing::CountingTimeSource>(now);
    VirtualClock clock;
    auto session = SearchSession::make(searcher, QueryParser({}, {}, {}, time, Calendar("UTC", "en_US")), 60, Duration::zero(), time,
                                       ThreadPool::shared(), clock);

    std::vector<std::thread> threads;
    for (int worker = 0; worker < 4; ++worker) {
        threads.emplace_back([&session, worker] {
            for (int round = 0; round < 20; ++round) {
                // Another worker's search may replace this one at any moment, so the loop checks
                // only that some results can be read, not whose they are.
                syncWait(session->search("query " + std::to_string(worker), {}, history));
                syncWait(session->loadMore());
                auto stream = session->results();
                EXPECT_TRUE(syncWait(nextResults(&stream)).has_value());
            }
        });
    }
    // The workers refer to the session by reference, so they must be joined before it goes away.
    for (std::thread& thread : threads)
        thread.join();

    // With the other threads gone nothing can replace this search, so its outcome can be checked
    // exactly.
    syncWait(session->search("final", {}, history));
    syncWait(session->loadMore());
    auto stream = session->results();
    const auto latest = syncWait(nextResults(&stream));
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->query.text, "final");
    // The pages hold clips 1 and 2, then 2 and 3; the repeated clip appears once.
    EXPECT_EQ(idsOf(latest->items), (std::vector{clip(1), clip(2), clip(3)}));
    EXPECT_TRUE(latest->isComplete);
}

} // namespace
} // namespace tavlo
