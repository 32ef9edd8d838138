// Counting live clips: per kind and application for the filter menus (the history's counts cached
// against two meta values the clip repository raises), and the clips of a pinboard or a rule.
#include "TavloStorage/SearchRepository.h"

#include "Platform/Database/Connection.h"
#include "TavloStorage/ClipRows.h"

#include <algorithm>
#include <map>

namespace tavlo {

namespace {

// Takes each count inside one database read, so a result describes a single state of the data.
// filterCounts sends the whole history through a cache and on to the running totals in
// clip_live_count. The pinned list and the pinboards become a predicate, with a join for manual
// pinboards, that groupedCounts runs over the clip table. countMatching and countMatchingRule need
// no grouping and hand their predicate to countLive. The liveness condition refers to the clip
// table as c, so a statement that uses it must declare that alias.
constexpr std::string_view liveCondition = "c.deleted_at IS NULL";

ContentKind kindOf(const Statement& row, int column)
{
    // A stored kind that has no ContentKind value falls back to other. Several raw values can
    // therefore land on one kind, which is why callers add to a kind's total instead of assigning
    // it.
    return fromRawValue<ContentKind>(row.text(column)).value_or(ContentKind::other);
}

// Most clips first, then by display name and bundle identifier, compared byte by byte: the order
// the history's statement gives in SQL.
bool countsBefore(const FilterCounts::AppCount& left, const FilterCounts::AppCount& right)
{
    if (left.count != right.count)
        return left.count > right.count;
    if (left.app.displayName != right.app.displayName)
        return left.app.displayName < right.app.displayName;
    return left.app.bundleID < right.app.bundleID;
}

} // namespace

Task<FilterCounts> SearchRepository::filterCounts(SearchScope scope)
{
    const Timestamp now = time_.now();
    co_return co_await db_->writer().read([this, &scope, now](Connection& connection) {
        // The cache key holds nothing that identifies a scope, so only the whole history may go
        // through the cache; the other scopes are counted afresh on each call.
        if (scope.scopeCase() == SearchScope::Case::history)
            return historyFilterCounts(connection, now);
        return countsForScope(connection, scope, now);
    });
}

Task<std::int64_t> SearchRepository::countMatching(PinboardID pinboard)
{
    const Timestamp now = time_.now();
    co_return co_await db_->writer().read([&pinboard, now](Connection& connection) {
        const SearchPredicate predicate =
            SearchPredicate::forFilters(connection, {SearchFilter::pinboard(pinboard)}, now, SearchPredicate::SetForm::readOnce, {});
        return countLive(connection, predicate);
    });
}

Task<std::optional<std::int64_t>> SearchRepository::countMatchingRule(SmartRule rule)
{
    const Timestamp now = time_.now();
    co_return co_await db_->writer().read([&rule, now](Connection& connection) -> std::optional<std::int64_t> {
        return countLive(connection, SearchPredicate::forRule(connection, rule, now, SearchPredicate::SetForm::readOnce, {}));
    });
}

FilterCounts SearchRepository::historyFilterCounts(Connection& connection, Timestamp now)
{
    // The key and the counts come from the same snapshot, so a pair never mixes two states.
    CountsKey key = countsCacheKey(connection);
    // Counting happens between this copy and the store below, not under the lock, so two readers
    // may count the same state twice. If the slower one stores an older pair last, its key no
    // longer matches and the next call simply counts again.
    std::optional<std::pair<CountsKey, FilterCounts>> cached = historyCounts_.copy();
    if (cached && cached->first == key)
        return std::move(cached->second);
    // The history branch returns before it uses now, so these counts do not age with the clock and
    // the key needs no time in it.
    FilterCounts counts = countsForScope(connection, SearchScope(SearchScope::Case::history), now);
    historyCounts_.withLock([&](std::optional<std::pair<CountsKey, FilterCounts>>& stored) { stored.emplace(std::move(key), counts); });
    return counts;
}

SearchRepository::CountsKey SearchRepository::countsCacheKey(Connection& connection)
{
    // Two scalar subqueries give one row even when meta has neither entry. A missing value arrives
    // as NULL and stays empty in the key, so its first appearance changes the key too.
    Statement row = connection.query("SELECT (SELECT value FROM meta WHERE key = 'recency_seq_high_water'),\n"
                                     "       (SELECT value FROM meta WHERE key = ?)",
                                     "clip_counts_epoch");
    if (!row.step())
        return {};
    return {row.optionalText(0), row.optionalText(1)};
}

FilterCounts SearchRepository::countsForScope(Connection& connection, const SearchScope& scope, Timestamp now)
{
    if (scope.scopeCase() == SearchScope::Case::history)
        return historyCountsFromLiveCounts(connection);
    std::string join;
    StatementArguments arguments;
    SearchPredicate predicate = SearchPredicate::matchAll();
    switch (scope.scopeCase()) {
    case SearchScope::Case::history: // answered from the live counts above
        break;
    case SearchScope::Case::pinned:
        predicate = SearchPredicate::pinnedList();
        break;
    case SearchScope::Case::pinboard: {
        const PinboardLookup lookup = SearchPredicate::lookupPinboard(connection, *scope.pinboardID());
        if (const auto* smart = std::get_if<PinboardLookup::Smart>(&lookup.value)) {
            predicate = SearchPredicate::forRule(connection, smart->rule, now, SearchPredicate::SetForm::readOnce, {});
        } else if (const auto* manual = std::get_if<PinboardLookup::Manual>(&lookup.value)) {
            join = manualPinboardJoin;
            // The join stands before WHERE in the statement, so its argument has to be bound ahead
            // of the predicate's.
            arguments.emplace_back(manual->rowID);
        } else {
            // Neither a smart nor a manual pinboard was found. Falling through would keep the
            // match-all predicate and count the whole history under this pinboard.
            return FilterCounts{};
        }
        break;
    }
    }
    std::string condition(liveCondition);
    if (!predicate.isMatchAll()) {
        // The parentheses keep an OR inside the predicate from reaching past the liveness
        // condition and letting deleted clips in.
        condition += " AND (" + predicate.sql + ")";
        arguments.insert(arguments.end(), predicate.arguments.begin(), predicate.arguments.end());
    }
    return groupedCounts(connection, join, condition, arguments);
}

FilterCounts SearchRepository::historyCountsFromLiveCounts(Connection& connection)
{
    // The whole history: the live counts the clip table's triggers keep, a few rows per kind and
    // application, instead of grouping every live clip.
    FilterCounts counts;
    {
        Statement kinds = connection.query("SELECT kind, sum(n) FROM clip_live_count GROUP BY kind HAVING sum(n) > 0");
        while (kinds.step())
            counts.kinds[kindOf(kinds, 0)] += kinds.int64(1);
    }
    // Clips without an application are missing here but included in the kinds above, so the
    // application counts can add up to less than the kind counts.
    Statement apps = connection.query("SELECT a.bundle_id, a.display_name, counted.n FROM (\n"
                                      "  SELECT app_id, sum(n) AS n FROM clip_live_count WHERE has_app GROUP BY app_id HAVING sum(n) > 0\n"
                                      ") AS counted JOIN app AS a ON a.id = counted.app_id\n"
                                      "ORDER BY counted.n DESC, a.display_name, a.bundle_id");
    while (apps.step())
        counts.apps.push_back(FilterCounts::AppCount{AppIdentity{apps.text(0), apps.text(1)}, apps.int64(2)});
    return counts;
}

FilterCounts SearchRepository::groupedCounts(Connection& connection, const std::string& join, const std::string& condition,
                                             const StatementArguments& arguments)
{
    FilterCounts counts;
    std::map<std::int64_t, std::int64_t> appTotals;
    {
        // One pass serves both menus. Groups of one kind with 3 clips from application 1, 5 from
        // application 2 and 2 from none add 10 to that kind and leave appTotals at {1: 3, 2: 5}.
        Statement groups = connection.query("SELECT c.kind, c.source_app_id, count(*) FROM clip AS c " + join + "\nWHERE " + condition
                                                + " GROUP BY c.kind, c.source_app_id",
                                            arguments);
        while (groups.step()) {
            const std::int64_t count = groups.int64(2);
            counts.kinds[kindOf(groups, 0)] += count;
            if (const std::optional<std::int64_t> app = groups.optionalInt64(1))
                appTotals[*app] += count;
        }
    }
    if (appTotals.empty())
        return counts;
    StatementArguments ids;
    for (const auto& [id, total] : appTotals)
        ids.emplace_back(id);
    Statement apps =
        connection.query("SELECT id, bundle_id, display_name FROM app WHERE id IN (" + ClipRows::placeholders(ids.size()) + ")", ids);
    // The ids in the statement are the keys of appTotals, so at() finds each returned row; an id
    // without an app row yields no entry.
    while (apps.step())
        counts.apps.push_back(FilterCounts::AppCount{AppIdentity{apps.text(1), apps.text(2)}, appTotals.at(apps.int64(0))});
    std::sort(counts.apps.begin(), counts.apps.end(), countsBefore);
    return counts;
}

// The predicate's text is inserted even when it matches everything, so it must always hold a valid
// SQL expression; an empty string would break the statement.
std::int64_t SearchRepository::countLive(Connection& connection, const SearchPredicate& predicate)
{
    // Every live clip is tested, whether or not the predicate would need a bounded scan in a page.
    Statement row =
        connection.query("SELECT count(*) FROM clip c WHERE c.deleted_at IS NULL AND (" + predicate.sql + ")", predicate.arguments);
    return row.step() ? row.int64(0) : 0;
}

} // namespace tavlo
