// The live search behind the panel: it takes the query the panel parsed (or parses the text of a
// caller that holds only text), fetches the first page from the clip searcher, pages further on
// request, drops rows it has already shown, tops the results up with in-memory substring matches
// once the full-text pages run out, and publishes every new state of the result list through its
// results hub.
//
// A serialised service: every request and every page fetch runs on the session's own serial
// executor, one at a time, while the searcher's work runs outside it. Every new search starts a new
// generation: older page work is cancelled and, should it finish anyway, thrown away. Nothing is
// published when a search starts, so subscribers keep the previous results until the new first
// page (or its failure) arrives. A relevance-sorted first page waits for a short debounce; a query
// whose text is a single character is limited to clips created in the last 30 days.
//
// No operation throws: failures reach subscribers as results (a failed first page publishes
// empty, incomplete results) and the log. Make sessions with `make`; page tasks keep the session
// alive while they run, and releasing the session ends every subscriber's stream.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/JoinableTask.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Log/Logger.h"
#include "Platform/Log/Signposter.h"
#include "TavloDomain/ClipSearching.h"
#include "TavloDomain/SearchSessionProtocol.h"
#include "TavloSearch/QueryParser.h"
#include "TavloSearch/ResultsHub.h"
#include "TavloSearch/SubstringScanner.h"
#include "TavloSupport/TimeSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

namespace tavlo {

class SearchSession final : public SearchSessionProtocol, public std::enable_shared_from_this<SearchSession> {
    struct Private { };

public:
    static constexpr Duration defaultRelevanceDebounce = Duration::milliseconds(120);
    static constexpr Duration recentWindow = Duration::days(30);

    // `pageSize` below 1 counts as 1. The session's serial executor runs on `executor`, where the
    // searcher's calls run too; the debounce sleeps on `clock`.
    static std::shared_ptr<SearchSession> make(std::shared_ptr<ClipSearching> searcher, QueryParser parser, std::int64_t pageSize,
                                               Duration relevanceDebounce, std::shared_ptr<const TimeSource> time, Executor& executor,
                                               ContinuousClock& clock);
    // The same with the default debounce, the system clocks and the shared thread pool.
    static std::shared_ptr<SearchSession> make(std::shared_ptr<ClipSearching> searcher, QueryParser parser, std::int64_t pageSize);

    SearchSession(Private, std::shared_ptr<ClipSearching> searcher, QueryParser parser, std::int64_t pageSize, Duration relevanceDebounce,
                  std::shared_ptr<const TimeSource> time, Executor& executor, ContinuousClock& clock);

    std::int64_t pageSize() const { return pageSize_; }

    // Both start a new search, or join the pending first page of an equal one, and return once that
    // first page has been handled.
    Task<void> search(std::string text, std::vector<SearchFilter> filters, SearchScope scope) override;
    Task<void> searchQuery(SearchQuery query) override;
    // Rebuilds the substring scanner from the caller's recent summaries; the published results do
    // not change until the next page.
    Task<void> primeScanner(std::vector<std::shared_ptr<const ClipSummary>> summaries) override;
    // Fetches the next page of the current search when there is one; overlapping calls share one
    // fetch. Returns once that page has been handled.
    Task<void> loadMore() override;
    AsyncStream<SearchResults> results() override;

    // The 30-day creation window a one-character query gets, unless it names creation dates itself.
    // Appends the filter to the query and tells whether it did.
    static bool limitToRecent(SearchQuery& query, Timestamp now);
    // The query's scope and filters as a test on a summary, or none when some part of them cannot be
    // told from a summary (a pinboard scope; facet, pinboard, tag or source-domain filters).
    static std::optional<std::function<bool(const ClipSummary&)>> memoryPredicate(const SearchQuery& query);

private:
    struct Cancelled { };
    // What one page fetch came to: the page, the type name of the searcher's error, or nothing
    // because the fetch was cancelled.
    using Outcome = std::variant<SearchPage, std::string, Cancelled>;

    static Task<void> loadFirstPage(std::shared_ptr<SearchSession> self, SearchQuery query, std::uint64_t generation);
    static Task<void> loadNextPage(std::shared_ptr<SearchSession> self, SearchQuery query, std::uint64_t generation);
    static Task<SearchPage> searchOn(Executor* executor, std::shared_ptr<ClipSearching> searcher, SearchQuery query);
    Task<Outcome> fetch(SearchQuery query);
    // Takes in a fetched page: its new rows, its cursor, and the substring top-up after the last page.
    void acceptPage(SearchPage page, const SearchQuery& query);
    void append(const std::vector<ClipSummary>& rows);
    void appendSubstringMatches(const SearchQuery& query);
    // `isComplete` absent: complete when no further page exists.
    void publish(Duration elapsed, std::optional<bool> isComplete);

    const std::shared_ptr<ClipSearching> searcher_;
    const QueryParser parser_;
    const std::int64_t pageSize_;
    const Duration relevanceDebounce_;
    const std::shared_ptr<const TimeSource> time_;
    Executor& fetchExecutor_;
    ContinuousClock& clock_;
    SerialExecutor serial_;
    ResultsHub hub_;
    const Logger logger_;
    const Signposter signposter_;

    // Touched only on `serial_`.
    std::uint64_t generation_ = 0;
    std::optional<SearchQuery> query_;
    std::vector<ClipSummary> items_;
    std::unordered_set<ClipID> seen_;
    std::optional<SearchCursor> nextCursor_;
    std::optional<JoinableTask> firstPageTask_;
    std::optional<JoinableTask> nextPageTask_;
    bool isLimitedToRecent_ = false;
    std::optional<std::int64_t> substringMatchCount_;
    SubstringScanner scanner_;
};

} // namespace tavlo
