// Requests, page tasks and publication of the search session.
#include "TavloSearch/SearchSession.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "TavloSearch/QueryText.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloSupport/Log.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace tavlo {

namespace {

constexpr std::int64_t millisecondsPerMinute = 60'000;

} // namespace

std::shared_ptr<SearchSession> SearchSession::make(std::shared_ptr<ClipSearching> searcher, QueryParser parser, std::int64_t pageSize,
                                                   Duration relevanceDebounce, std::shared_ptr<const TimeSource> time, Executor& executor,
                                                   ContinuousClock& clock)
{
    // searchQuery and loadMore call shared_from_this, which throws std::bad_weak_ptr unless a
    // shared_ptr already owns the session, so sessions have to be created through here. The
    // constructor is public only because make_shared must reach it.
    return std::make_shared<SearchSession>(Private{}, std::move(searcher), std::move(parser), pageSize, relevanceDebounce, std::move(time),
                                           executor, clock);
}

std::shared_ptr<SearchSession> SearchSession::make(std::shared_ptr<ClipSearching> searcher, QueryParser parser, std::int64_t pageSize)
{
    return make(std::move(searcher), std::move(parser), pageSize, defaultRelevanceDebounce, std::make_shared<SystemTimeSource>(),
                ThreadPool::shared(), SystemContinuousClock::shared());
}

// The session keeps plain references to `executor` and `clock`, so both must outlive it and its
// page tasks.
SearchSession::SearchSession(Private, std::shared_ptr<ClipSearching> searcher, QueryParser parser, std::int64_t pageSize,
                             Duration relevanceDebounce, std::shared_ptr<const TimeSource> time, Executor& executor, ContinuousClock& clock)
    : searcher_(std::move(searcher)), parser_(std::move(parser)), pageSize_(std::max<std::int64_t>(pageSize, 1)),
      relevanceDebounce_(relevanceDebounce), time_(std::move(time)), fetchExecutor_(executor), clock_(clock), serial_(executor),
      logger_(Log::logger(Log::Category::search)), signposter_(Log::signposter(Log::Category::search))
{
    // Checks the members, because the parameters have already been moved from.
    assert(searcher_ && time_);
}

Task<void> SearchSession::search(std::string text, std::vector<SearchFilter> filters, SearchScope scope)
{
    SearchQuery query = parser_.parse(text, scope).query;
    // The caller's filters come first; merging unites them with the typed ones of the same kind.
    filters.insert(filters.end(), query.filters.begin(), query.filters.end());
    // The merged list replaces the parsed filters instead of adding to them; `filters` already
    // holds both sets.
    query.filters = QueryParser::mergeFilters(filters);
    co_await searchQuery(std::move(query));
}

Task<void> SearchSession::searchQuery(SearchQuery query)
{
    // Everything below reads or writes session state, which is touched only on `serial_`.
    co_await serial_.schedule();

    // The limit, the cursor and the recent window are settled before the comparison below, because
    // the stored query went through the same steps. Comparing the raw query would make a repeated
    // search look different.
    query.limit = pageSize_;
    query.cursor = std::nullopt;
    const bool limitedToRecent = limitToRecent(query, time_->now());

    // An equal search whose first page is still pending joins it instead of fetching again.
    if (query_ && *query_ == query && firstPageTask_) {
        // Held as a local copy, because loadFirstPage resets the member before the task ends,
        // while this coroutine is still waiting on it.
        const JoinableTask pending = *firstPageTask_;
        co_await pending.join();
        co_return;
    }

    // Cancelling only asks the old tasks to stop. A fetch that still completes is discarded by its
    // generation check, so both the cancel and the increment below are needed.
    if (firstPageTask_)
        firstPageTask_->cancel();
    if (nextPageTask_)
        nextPageTask_->cancel();
    nextPageTask_.reset();
    ++generation_;
    query_ = query;
    items_.clear();
    seen_.clear();
    nextCursor_.reset();
    isLimitedToRecent_ = limitedToRecent;
    // Absent means the substring top-up has not been tried in this generation; zero means it was
    // tried and added nothing.
    substringMatchCount_.reset();

    // The task gets its own reference to the session and the generation as it stands now, after
    // the increment. `query` can be moved because query_ holds a copy.
    const JoinableTask pending = JoinableTask::start(serial_, loadFirstPage(shared_from_this(), std::move(query), generation_));
    // Stored before this coroutine gives up the serial executor. Otherwise the page task could
    // reset the member first, and a finished task would then be stored as pending.
    firstPageTask_ = pending;
    co_await pending.join();
}

Task<void> SearchSession::primeScanner(std::vector<std::shared_ptr<const ClipSummary>> summaries)
{
    co_await serial_.schedule();
    // The old scanner is read in full before the assignment replaces it. Unchanged previews
    // survive through their shared normalised strings.
    scanner_ = SubstringScanner::build(summaries, scanner_);
}

Task<void> SearchSession::loadMore()
{
    co_await serial_.schedule();
    // A pending page is joined, so two quick calls fetch one page, not the same cursor twice.
    if (nextPageTask_) {
        const JoinableTask pending = *nextPageTask_;
        co_await pending.join();
        co_return;
    }
    // Nothing to page while the first page is loading, before any search, or without a cursor,
    // which is the case after the last page and after a failed first page.
    if (firstPageTask_ || !query_ || !nextCursor_)
        co_return;

    // The stored query keeps no cursor; only the fetched copy carries it.
    SearchQuery next = *query_;
    next.cursor = nextCursor_;
    const JoinableTask pending = JoinableTask::start(serial_, loadNextPage(shared_from_this(), std::move(next), generation_));
    nextPageTask_ = pending;
    co_await pending.join();
}

AsyncStream<SearchResults> SearchSession::results()
{
    return hub_.stream();
}

bool SearchSession::limitToRecent(SearchQuery& query, Timestamp now)
{
    std::size_t significant = 0;
    // Counts characters other than white space, quotes and hyphens. The texts `a`, `"a"` and `-a`
    // each count 1 and get the window; `ab` counts 2 and an empty text 0, so neither does.
    for (std::string_view character : QueryText::characters(query.text)) {
        if (!QueryText::isWhiteSpace(character) && character != "\"" && character != "-")
            ++significant;
    }
    if (significant != 1)
        return false;
    const bool namesCreation = std::any_of(query.filters.begin(), query.filters.end(),
                                           [](const SearchFilter& filter) { return filter.filterCase() == SearchFilter::Case::created; });
    if (namesCreation)
        return false;
    // Whole minutes, so the same search repeated within a minute is an equal query.
    const std::int64_t windowStart = now.milliseconds - recentWindow.wholeMilliseconds();
    // Integer division drops the part-minute: a window start of 123,456 ms gives 123,456 / 60,000
    // = 2, then 120,000 ms. The window can therefore begin up to 59,999 ms early.
    const std::int64_t lowerBound = windowStart / millisecondsPerMinute * millisecondsPerMinute;
    query.filters.push_back(SearchFilter::created(Timestamp(lowerBound), Timestamp(std::numeric_limits<std::int64_t>::max())));
    return true;
}

Task<void> SearchSession::loadFirstPage(std::shared_ptr<SearchSession> self, SearchQuery query, std::uint64_t generation)
{
    // The wait comes before the fetch, so a search replaced within it never reaches the searcher.
    // Other sort orders, and a debounce of zero, fetch at once.
    if (query.sort == SearchSort::relevance && self->relevanceDebounce_ > Duration::zero()) {
        // Cut short when a newer search cancels this one: nothing changes and nothing is published.
        // Awaited into a named value (see rule 1 in Task.h).
        const bool slept = co_await self->clock_.sleep(self->relevanceDebounce_);
        if (!slept)
            co_return;
    }
    SignpostInterval interval = self->signposter_.beginInterval("Search");
    // Taken after the debounce, so the published elapsed time leaves the wait out.
    const Duration start = self->clock_.now();
    Outcome outcome = co_await self->fetch(query);
    interval.end();

    // Must precede every change below: after a newer search, firstPageTask_, the rows and the
    // cursor belong to that search, and resetting the task here would drop its pending page.
    if (generation != self->generation_)
        co_return;
    // Cleared for a cancelled outcome too, which matches neither branch below and publishes
    // nothing. An equal search then fetches again instead of joining a finished task.
    self->firstPageTask_.reset();
    if (auto* page = std::get_if<SearchPage>(&outcome)) {
        self->acceptPage(std::move(*page), query);
        self->publish(self->clock_.now() - start, std::nullopt);
    } else if (auto* failure = std::get_if<std::string>(&outcome)) {
        self->logger_.error("Search failed: {}", publicValue(*failure));
        self->nextCursor_.reset();
        // Passes false explicitly, since without a cursor publish would otherwise report the empty
        // list as complete.
        self->publish(self->clock_.now() - start, false);
    }
}

Task<void> SearchSession::loadNextPage(std::shared_ptr<SearchSession> self, SearchQuery query, std::uint64_t generation)
{
    const Duration start = self->clock_.now();
    Outcome outcome = co_await self->fetch(query);

    // A search started during the fetch has reset nextPageTask_ and emptied the list, so this page
    // must not be appended to it.
    if (generation != self->generation_)
        co_return;
    self->nextPageTask_.reset();
    if (auto* page = std::get_if<SearchPage>(&outcome)) {
        self->acceptPage(std::move(*page), query);
        self->publish(self->clock_.now() - start, std::nullopt);
    } else if (auto* failure = std::get_if<std::string>(&outcome)) {
        // The cursor stays, so the next loadMore asks for the same page again.
        self->logger_.error("Loading more results failed: {}", publicValue(*failure));
    }
}

Task<SearchPage> SearchSession::searchOn(Executor* executor, std::shared_ptr<ClipSearching> searcher, SearchQuery query)
{
    co_await executor->schedule();
    co_return co_await searcher->search(std::move(query));
}

Task<SearchSession::Outcome> SearchSession::fetch(SearchQuery query)
{
    // Stays empty unless the searcher returns a page; an exception leaves it empty and is recorded
    // in one of the two variables below.
    std::optional<SearchPage> page;
    std::string failure;
    bool cancelledBySearcher = false;
    try {
        // Off the serial executor, so the session serves other requests while the searcher works.
        page = co_await searchOn(&fetchExecutor_, searcher_, std::move(query));
    } catch (const CancellationError&) {
        // Only noted here, because C++ does not allow co_await inside a catch handler and the
        // cancellation check below needs it.
        cancelledBySearcher = true;
    } catch (...) {
        failure = currentErrorTypeName();
    }
    // Tested before the page and the failure, so a cancelled task reports Cancelled even when the
    // searcher returned a page or threw another error.
    if (cancelledBySearcher || co_await isCancelled())
        co_return Cancelled{};
    if (page)
        co_return std::move(*page);
    co_return failure;
}

void SearchSession::acceptPage(SearchPage page, const SearchQuery& query)
{
    // Appended before the top-up, so seen_ already holds this page's ids and the scan skips them.
    append(page.items);
    nextCursor_ = page.next;
    if (!nextCursor_)
        appendSubstringMatches(query);
}

void SearchSession::append(const std::vector<ClipSummary>& rows)
{
    for (const ClipSummary& row : rows) {
        // insert reports false for an id already present, so rows with ids 7, 9, 7 add two items
        // and the first occurrence keeps its place.
        if (seen_.insert(row.id).second)
            items_.push_back(row);
    }
}

void SearchSession::appendSubstringMatches(const SearchQuery& query)
{
    if (substringMatchCount_)
        return;
    // Set before the early returns, so a top-up that finds nothing still counts as done.
    substringMatchCount_ = 0;
    const auto needles = SubstringScanner::needles(query.text);
    if (needles.included.empty() || scanner_.entries().empty())
        return;
    const auto predicate = memoryPredicate(query);
    if (!predicate)
        return;
    // Passing seen_ keeps rows already listed from using up the limit: with a page size of 50, up
    // to 50 further clips can be added.
    const auto matches = scanner_.scan(needles, pageSize_, seen_, *predicate);
    append(matches);
    substringMatchCount_ = static_cast<std::int64_t>(matches.size());
}

void SearchSession::publish(Duration elapsed, std::optional<bool> isComplete)
{
    if (!query_)
        return;
    // Sends the whole list, not just the new page: a slow subscriber's stream keeps only the
    // newest value, so each value must stand on its own.
    hub_.publish(SearchResults{
        .query = *query_,
        .items = items_,
        .isComplete = isComplete.value_or(!nextCursor_.has_value()),
        .elapsed = elapsed,
        .isLimitedToRecent = isLimitedToRecent_,
        .substringMatchCount = substringMatchCount_.value_or(0),
    });
}

} // namespace tavlo
