#include "DomainFakes/FakeSearchSession.h"

namespace tavlo::testing {

Task<void> FakeSearchSession::search(std::string text, std::vector<SearchFilter> filters, SearchScope scope)
{
    co_await searchSorted(std::move(text), std::move(filters), std::move(scope), std::nullopt);
}

Task<void> FakeSearchSession::searchSorted(std::string text, std::vector<SearchFilter>, SearchScope scope,
                                           std::optional<PinboardSort> scopeSort)
{
    calls_.push_back(Call{std::move(text), std::move(scope), scopeSort});
    co_await gate.pass();
}

Task<void> FakeSearchSession::loadMore()
{
    ++loadMoreCount_;
    co_return;
}

Task<void> FakeSearchSession::primeScanner(std::vector<ClipSummary> summaries)
{
    ++primeCount_;
    lastPrimed_.clear();
    for (const ClipSummary& summary : summaries)
        lastPrimed_.push_back(summary.id);
    co_return;
}

} // namespace tavlo::testing
