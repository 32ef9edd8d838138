// The library database's clip search: pages of results for the panel's queries and the counts of
// the filter menus and the organization views.
//
// A query becomes one read on a reader connection (one committed snapshot). The filters and a
// smart pinboard's rule come from SearchPredicate, the typed text from FullTextQuery, the rows
// from ClipRows' summary columns; this class adds the scope, the order and one of three ways to
// page:
//   - offset pages for a scope's own order (a manual pinboard, the pinned list) and for relevance
//     (bm25 over the full-text table; the matches are ranked first and only the page's rows read
//     as summaries), the cursor holding the number of rows already returned;
//   - keyset pages in recency order when every condition can use the recency index, the cursor
//     holding the last row's recency_seq;
//   - a bounded scan in recency order when a condition has to be tested clip by clip or the text
//     has a term: candidates are walked newest first in growing windows, at most
//     `boundedScanLimit` per page (a text of negated terms only drops each window's full-text
//     matches with one query); a page that spends the budget comes back incomplete, with a
//     cursor to go on below the last clip examined.
// Nothing is written; apart from the cached history counts the repository keeps no state, so one
// instance serves any number of callers at once. Split by concern: the page operation in
// SearchRepository.cpp, the three paging methods in SearchRepositoryPaging.cpp, the counts in
// SearchRepositoryCounts.cpp.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/ClipSearching.h"
#include "TavloStorage/SearchPredicate.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlo {

class Connection;
class RelevanceIndex;

class SearchRepository final : public ClipSearching {
public:
    // The most candidate clips one bounded scan examines for one page.
    static constexpr std::int64_t boundedScanLimit = 5000;
    // A page that takes longer leaves a debug line in the search log.
    static constexpr Duration slowSearchThreshold = Duration::milliseconds(16);

    // A page before its timing is added.
    struct Result {
        std::vector<ClipSummary> items;
        std::optional<SearchCursor> next;
        bool isComplete = true; // false only when a bounded scan spent its budget
    };

    // `time` gives `now` for relative dates of rules and must outlive the repository.
    SearchRepository(std::shared_ptr<TavloDatabase> db, const TimeSource& time);
    // The same on the system clock.
    explicit SearchRepository(std::shared_ptr<TavloDatabase> db);

    Task<SearchPage> search(SearchQuery query) override;
    // How many live clips of the scope per kind and per application; the history's counts are
    // kept until the library's recency high-water mark or clip-count epoch changes.
    Task<FilterCounts> filterCounts(SearchScope scope) override;
    Task<std::int64_t> countMatching(PinboardID pinboard) override;
    // Always a count: this searcher evaluates every rule.
    Task<std::optional<std::int64_t>> countMatchingRule(SmartRule rule) override;

    // The page of the query, inside a read. Relevance pages rank through `relevance` when it can
    // answer for the read's snapshot, else in the full-text table.
    static Result fetchPage(Connection& connection, const SearchQuery& query, Timestamp now, RelevanceIndex* relevance = nullptr);
    // A page in recency order through the recency index; `predicate` must not need a bounded scan.
    static Result keysetPage(Connection& connection, const SearchPredicate& predicate, std::int64_t limit,
                             const std::optional<SearchCursor>& cursor);
    // A page in recency order over candidates walked newest first: the full-text matches of
    // `match`, or without it every live clip; the clips that match `exclusion` (only without a
    // match) are left out, and `predicate` filters the rest.
    static Result boundedScanPage(Connection& connection, const std::optional<std::string>& match,
                                  const std::optional<std::string>& exclusion, const SearchPredicate& predicate, std::int64_t limit,
                                  const std::optional<SearchCursor>& cursor);
    // The sort order stored with a manual pinboard; manual for none or an unknown text.
    static PinboardSort storedSort(Connection& connection, std::int64_t pinboardRowID);

private:
    // Narrows the clips to a manual pinboard's members; its one argument is the pinboard's row id.
    static constexpr std::string_view manualPinboardJoin = "JOIN pinboard_clip AS scope ON scope.clip_id = c.id AND scope.pinboard_id = ?";

    // What an offset page selects besides the live clips: a join that narrows them to a manual
    // pinboard's members (with the pinboard's row id), or none.
    struct ScopeJoin {
        std::string sql;
        std::optional<std::int64_t> argument;
    };
    // The meta values the history counts are cached against: the recency high-water mark and
    // the clip-count epoch.
    using CountsKey = std::vector<std::optional<std::string>>;

    static Result orderedScopePage(Connection& connection, std::vector<SearchPredicate> predicates, const std::optional<std::string>& match,
                                   const std::optional<std::string>& exclusion, const ScopeJoin& join, std::string_view order,
                                   std::int64_t limit, const std::optional<SearchCursor>& cursor);
    static Result relevancePage(Connection& connection, RelevanceIndex* relevance, const std::vector<SearchPredicate>& predicates,
                                const std::string& match, const ScopeJoin& join, std::int64_t limit,
                                const std::optional<SearchCursor>& cursor);
    // The same rows as rankedWithConditions, ranked by the relevance sidecar and checked against
    // the conditions and the join in growing windows of its best matches; none when the sidecar
    // cannot answer for this snapshot or the page lies deeper than its windows go.
    static std::optional<std::vector<std::int64_t>> rankedBySidecar(Connection& connection, RelevanceIndex& relevance,
                                                                    const std::string& match, const SearchPredicate& conditions,
                                                                    const ScopeJoin& join, std::int64_t limit, std::int64_t offset);
    // The recency_seq values of the ranked rows from `offset` on, at most one past the limit: the
    // full-text matches that are live clips and meet the conditions (within the join), best first.
    static std::vector<std::int64_t> rankedWithConditions(Connection& connection, const std::string& match,
                                                          const SearchPredicate& conditions, const ScopeJoin& join, std::int64_t limit,
                                                          std::int64_t offset);
    // The same without conditions or join, ranked by the full-text table alone; none when that
    // cannot give the same rows (a deep offset, or full-text rows without a live clip).
    static std::optional<std::vector<std::int64_t>> rankedByFullTextAlone(Connection& connection, const std::string& match,
                                                                          std::int64_t limit, std::int64_t offset);
    // The live summaries of the clips of these recency_seq values, in the same order.
    static std::vector<ClipSummary> summariesInOrder(Connection& connection, const std::vector<std::int64_t>& recencySeqs);
    // Runs a statement of summaries that asks for one row past the limit at `offset`.
    static Result offsetPage(Connection& connection, const std::string& sql, const StatementArguments& arguments, std::int64_t limit,
                             std::int64_t offset);

    static CountsKey countsCacheKey(Connection& connection);
    static FilterCounts countsForScope(Connection& connection, const SearchScope& scope, Timestamp now);
    static FilterCounts groupedCounts(Connection& connection, const std::string& join, const std::string& condition,
                                      const StatementArguments& arguments);
    static std::int64_t countLive(Connection& connection, const SearchPredicate& predicate);
    static FilterCounts historyCountsFromLiveCounts(Connection& connection);
    FilterCounts historyFilterCounts(Connection& connection, Timestamp now);

    std::shared_ptr<TavloDatabase> db_;
    const TimeSource& time_;
    Locked<std::optional<std::pair<CountsKey, FilterCounts>>> historyCounts_;
};

} // namespace tavlo
