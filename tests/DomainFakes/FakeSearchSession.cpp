/*
 * Records searches before they wait at the gate, so a held search is already visible; loading more
 * and priming only count and never wait.
 */
#include "DomainFakes/FakeSearchSession.h"

namespace tavlo::testing {

Task<void> FakeSearchSession::search(std::string text, std::vector<SearchFilter>, SearchScope scope)
{
    // Goes through searchQuery, so text searches share its log and gate; the filters passed in are
    // dropped.
    co_await searchQuery(SearchQuery{.text = std::move(text),
                                     .filters = {},
                                     .scope = std::move(scope),
                                     .limit = SearchQuery::defaultLimit,
                                     .cursor = std::nullopt,
                                     .sort = SearchSort::recency,
                                     .scopeSort = std::nullopt});
}

Task<void> FakeSearchSession::searchQuery(SearchQuery query)
{
    calls_.push_back(Call{query.text, query.scope, query.scopeSort, query});
    co_await gate.pass();
}

Task<void> FakeSearchSession::loadMore()
{
    ++loadMoreCount_;
    co_return;
}

Task<void> FakeSearchSession::primeScanner(std::vector<std::shared_ptr<const ClipSummary>> summaries)
{
    ++primeCount_;
    // Each priming replaces the previous list, so an empty one leaves it empty.
    lastPrimed_.clear();
    for (const auto& summary : summaries)
        lastPrimed_.push_back(summary->id);
    co_return;
}

} // namespace tavlo::testing
