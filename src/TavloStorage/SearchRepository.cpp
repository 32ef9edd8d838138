// The page operation: timing and logging a search, and choosing the scope, order and way of paging.
#include "TavloStorage/SearchRepository.h"

#include "Platform/Database/Connection.h"
#include "TavloStorage/FullTextQuery.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TavloSupport/Log.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace tavlo {

namespace {

const TimeSource& systemTime()
{
    static const SystemTimeSource time;
    return time;
}

// The order of an offset page in a manual pinboard or the pinned list. Every order ends with the
// newest clip first, so ties are stable from page to page.
std::string_view scopeOrder(bool isPinnedList, PinboardSort sort)
{
    switch (sort) {
    case PinboardSort::manual:
        return isPinnedList ? "c.pin_order IS NULL, c.pin_order, c.recency_seq DESC" : "scope.sort_order, c.recency_seq DESC";
    case PinboardSort::dateAdded:
        return isPinnedList ? "c.pinned_at IS NULL, c.pinned_at DESC, c.pin_order, c.recency_seq DESC"
                            : "scope.added_at DESC, c.recency_seq DESC";
    case PinboardSort::lastCopied:
        return "c.last_used_at DESC, c.recency_seq DESC";
    case PinboardSort::lastPasted:
        // By the latest paste (event kind 1), newest first. SQLite sorts NULL below every value, so
        // the clips never pasted come last without running the subquery a second time per row.
        return "(SELECT max(e.at) FROM clip_event e WHERE e.clip_id = c.id AND e.kind = 1) DESC, c.recency_seq DESC";
    case PinboardSort::mostPasted:
        return "c.paste_count DESC, c.recency_seq DESC";
    }
    assert(false && "a pinboard sort without an order");
    return "c.recency_seq DESC";
}

std::string secondsDescription(Duration elapsed)
{
    return std::to_string(elapsed.secondsValue()) + " seconds";
}

} // namespace

SearchRepository::SearchRepository(std::shared_ptr<TavloDatabase> db, const TimeSource& time) : db_(std::move(db)), time_(time)
{
}

SearchRepository::SearchRepository(std::shared_ptr<TavloDatabase> db) : SearchRepository(std::move(db), systemTime())
{
}

Task<SearchPage> SearchRepository::search(SearchQuery query)
{
    const auto start = std::chrono::steady_clock::now();
    SignpostInterval interval = Log::signposter(Log::Category::search).beginInterval("Search");
    const Timestamp now = time_.now();
    RelevanceIndex* relevance = db_->relevanceIndex();
    Result result = co_await db_->writer().read(
        [&query, now, relevance](Connection& connection) { return fetchPage(connection, query, now, relevance); });
    const Duration elapsed = Duration::from(std::chrono::steady_clock::now() - start);
    if (elapsed > slowSearchThreshold) {
        Log::logger(Log::Category::search)
            .debug("Slow search: {}, {} items", publicValue(secondsDescription(elapsed)), publicValue(result.items.size()));
    }
    interval.end();
    co_return SearchPage{.items = std::move(result.items), .next = result.next, .elapsed = elapsed, .isComplete = result.isComplete};
}

SearchRepository::Result SearchRepository::fetchPage(Connection& connection, const SearchQuery& query, Timestamp now,
                                                     RelevanceIndex* relevance)
{
    const std::int64_t limit = std::max<std::int64_t>(query.limit, 1);
    FullTextQuery text(query.text);
    // Pages in a scope's order match a prefix that only one token of the library begins with as
    // that whole token: the same rows, without gathering the prefix's rows from the whole index
    // first. Relevance pages keep the expression: the sidecar ranks prefixes itself.
    FullTextQuery ordered = text;
    if (relevance && query.sort != SearchSort::relevance) {
        for (std::optional<std::string>* expression : {&ordered.match, &ordered.exclusion}) {
            if (!*expression)
                continue;
            if (std::optional<std::string> narrowed = relevance->wholeTokenMatch(connection, **expression))
                *expression = std::move(narrowed);
        }
    }
    // Small sets are inlined only when no positive term sends the page through the full-text
    // table, whose candidates are tested one by one anyway.
    const SearchPredicate::SetForm sets = text.match ? SearchPredicate::SetForm::correlated : SearchPredicate::SetForm::inlineSmall;
    std::vector<SearchPredicate> predicates{SearchPredicate::forFilters(connection, query.filters, now, sets, {})};

    switch (query.scope.scopeCase()) {
    case SearchScope::Case::pinboard: {
        const PinboardLookup lookup = SearchPredicate::lookupPinboard(connection, *query.scope.pinboardID());
        if (const auto* manual = std::get_if<PinboardLookup::Manual>(&lookup.value)) {
            const PinboardSort sort = query.scopeSort.value_or(storedSort(connection, manual->rowID));
            const ScopeJoin join{std::string(manualPinboardJoin), manual->rowID};
            if (query.sort == SearchSort::relevance && text.match)
                return relevancePage(connection, relevance, predicates, *text.match, join, limit, query.cursor);
            return orderedScopePage(connection, std::move(predicates), ordered.match, ordered.exclusion, join, scopeOrder(false, sort),
                                    limit, query.cursor);
        }
        const auto* smart = std::get_if<PinboardLookup::Smart>(&lookup.value);
        if (!smart)
            return Result{};
        // A smart pinboard has no order of its own: it pages like the history, narrowed by its rule.
        predicates.push_back(SearchPredicate::forRule(connection, smart->rule, now, sets, {}));
        break;
    }
    case SearchScope::Case::pinned: {
        predicates.push_back(SearchPredicate::pinnedList());
        const ScopeJoin noJoin{};
        if (query.sort == SearchSort::relevance && text.match)
            return relevancePage(connection, relevance, predicates, *text.match, noJoin, limit, query.cursor);
        return orderedScopePage(connection, std::move(predicates), ordered.match, ordered.exclusion, noJoin,
                                scopeOrder(true, query.scopeSort.value_or(PinboardSort::manual)), limit, query.cursor);
    }
    case SearchScope::Case::history:
        break;
    }

    if (query.sort == SearchSort::relevance && text.match)
        return relevancePage(connection, relevance, predicates, *text.match, ScopeJoin{}, limit, query.cursor);
    const SearchPredicate predicate = SearchPredicate::conjunction(predicates);
    if (text.match || text.exclusion || predicate.needsBoundedScan)
        return boundedScanPage(connection, ordered.match, ordered.exclusion, predicate, limit, query.cursor);
    return keysetPage(connection, predicate, limit, query.cursor);
}

PinboardSort SearchRepository::storedSort(Connection& connection, std::int64_t pinboardRowID)
{
    Statement row = connection.query("SELECT sort_mode FROM pinboard WHERE id = ?", pinboardRowID);
    if (!row.step() || row.columnType(0) != DatabaseValueType::text)
        return PinboardSort::manual;
    return fromRawValue<PinboardSort>(row.text(0)).value_or(PinboardSort::manual);
}

} // namespace tavlo
