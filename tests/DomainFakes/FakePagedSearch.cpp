/*
 * Serves search results from pages scripted per scope, using the cursor's beforeRecencySeq as a
 * plain page index. search logs the query, picks the scope through servedScope and hands out the
 * page with a cursor to the following one. Scripted failures leave the locked callback as an empty
 * optional and are thrown after it.
 */
#include "DomainFakes/FakePagedSearch.h"

#include "TavloDomain/StorageError.h"

namespace tavlo::testing {

void FakePagedSearch::setPages(const SearchScope& scope, std::vector<std::optional<std::vector<ClipSummary>>> pages)
{
    state_.withLock([&](State& state) { state.pages.insert_or_assign(scope, std::move(pages)); });
}

void FakePagedSearch::setClips(const SearchScope& scope, std::vector<ClipSummary> clips)
{
    setPages(scope, {std::move(clips)});
}

void FakePagedSearch::setCount(const PinboardID& pinboard, std::optional<std::int64_t> count)
{
    state_.withLock([&](State& state) { state.counts.insert_or_assign(pinboard, count); });
}

// The two levels differ: an inner none is a valid answer of countMatchingRule, an outer none makes
// it throw, which is also the state before a test sets anything.
void FakePagedSearch::setRuleCount(std::optional<std::optional<std::int64_t>> count)
{
    state_.withLock([&](State& state) { state.ruleCount = count; });
}

std::vector<SearchQuery> FakePagedSearch::queries() const
{
    return state_.withLock([](const State& state) { return state.queries; });
}

namespace {

// The scope whose pages answer the query: a history query narrowed to one pinboard or to pinned
// clips reads as that scope.
SearchScope servedScope(const SearchQuery& query)
{
    if (query.scope.scopeCase() != SearchScope::Case::history)
        return query.scope;
    // The first pinboard or pinned filter in the list decides; other filters do not affect which
    // pages are served.
    for (const SearchFilter& filter : query.filters) {
        if (filter.filterCase() == SearchFilter::Case::pinboard)
            return SearchScope::pinboard(filter.pinboardID());
        if (filter.filterCase() == SearchFilter::Case::pinnedOnly)
            return SearchScope(SearchScope::Case::pinned);
    }
    return query.scope;
}

} // namespace

Task<SearchPage> FakePagedSearch::search(SearchQuery query)
{
    const std::optional<SearchPage> page = state_.withLock([&](State& state) -> std::optional<SearchPage> {
        // Logged before the lookup, so queries that fail or find nothing are recorded too.
        state.queries.push_back(query);
        const auto scope = state.pages.find(servedScope(query));
        if (scope == state.pages.end())
            return SearchPage{{}, std::nullopt, Duration::zero(), true};
        const std::int64_t index = query.cursor ? query.cursor->beforeRecencySeq : 0;
        const auto count = static_cast<std::int64_t>(scope->second.size());
        // A cursor past the last page, or a scope set up with no pages, gives an empty final page
        // rather than an error.
        if (index >= count)
            return SearchPage{{}, std::nullopt, Duration::zero(), true};
        const auto& items = scope->second[static_cast<std::size_t>(index)];
        if (!items)
            return std::nullopt;
        std::optional<SearchCursor> next;
        // With three pages, index 0 points on to 1 and index 2 has no next. A failing page still
        // counts, so the page before it leads to it.
        if (index + 1 < count)
            next = SearchCursor{index + 1};
        return SearchPage{*items, next, Duration::zero(), true};
    });
    if (!page)
        throw StorageError::corruptRecord("clip");
    co_return *page;
}

Task<FilterCounts> FakePagedSearch::filterCounts(SearchScope)
{
    co_return FilterCounts{};
}

Task<std::int64_t> FakePagedSearch::countMatching(PinboardID pinboard)
{
    const std::optional<std::int64_t> count = state_.withLock([&](const State& state) -> std::optional<std::int64_t> {
        const auto found = state.counts.find(pinboard);
        // A pinboard never set counts 0; only one set to none fails.
        return found == state.counts.end() ? std::optional<std::int64_t>(0) : found->second;
    });
    if (!count)
        throw StorageError::corruptRecord("clip");
    co_return *count;
}

Task<std::optional<std::int64_t>> FakePagedSearch::countMatchingRule(SmartRule)
{
    const std::optional<std::optional<std::int64_t>> count = state_.withLock([](const State& state) { return state.ruleCount; });
    if (!count)
        throw StorageError::corruptRecord("clip");
    co_return *count;
}

} // namespace tavlo::testing
