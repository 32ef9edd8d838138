// The three ways a search page is read: by offset (a scope's own order, relevance), by keyset on
// recency_seq, and by a bounded scan of recent candidates.
#include "TavloStorage/SearchRepository.h"

#include "Platform/Database/Connection.h"
#include "Platform/Database/LimitClause.h"
#include "TavloStorage/ClipRows.h"
#include "TavloStorage/RelevanceIndex.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace tavlo {

namespace {

constexpr std::int64_t largestInteger = std::numeric_limits<std::int64_t>::max();
// The most rows a relevance page ranks in the full-text table alone (the offset and one page);
// deeper pages rank with the join.
constexpr std::int64_t rankedAloneLimit = 2000;
// The most of the sidecar's best matches one relevance page checks against its conditions; a
// page that needs more ranks in the full-text table.
constexpr std::int64_t sidecarWindowLimit = 16384;

constexpr std::string_view plainFrom = "FROM clip AS c LEFT JOIN app AS a ON a.id = c.source_app_id";
constexpr std::string_view relevanceFrom =
    "FROM clip_search JOIN clip AS c ON c.recency_seq = clip_search.rowid LEFT JOIN app AS a ON a.id = c.source_app_id ";

std::int64_t saturatingSum(std::int64_t left, std::int64_t right)
{
    std::int64_t sum = 0;
    return __builtin_add_overflow(left, right, &sum) ? largestInteger : sum;
}

std::int64_t saturatingProduct(std::int64_t left, std::int64_t right)
{
    std::int64_t product = 0;
    return __builtin_mul_overflow(left, right, &product) ? largestInteger : product;
}

std::string selectHead()
{
    return "SELECT " + std::string(ClipRows::summaryColumns) + " ";
}

// " AND (predicate)", or nothing for a predicate that keeps every clip.
std::string predicateClause(const SearchPredicate& predicate)
{
    return predicate.isMatchAll() ? std::string() : " AND (" + predicate.sql + ")";
}

void append(StatementArguments& arguments, const StatementArguments& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
}

// An offset page reads one row past its limit, which says whether another page follows; the
// offset stays a parameter (SQLite plans without its value), the limit is written in (LimitClause.h).
std::string pageLimit(std::int64_t limit)
{
    return limitClause(saturatingSum(limit, 1)) + " OFFSET ?";
}

// The arguments of an offset page's statement, in the order of its text: the scope join's, the
// conditions', then the offset.
StatementArguments offsetPageArguments(const std::optional<std::int64_t>& joinArgument, const SearchPredicate& predicate,
                                       std::int64_t offset)
{
    StatementArguments arguments;
    if (joinArgument)
        arguments.emplace_back(*joinArgument);
    append(arguments, predicate.arguments);
    arguments.emplace_back(offset);
    return arguments;
}

// Offset pages start at the number of rows already returned; a missing or non-positive cursor
// starts at the top.
std::int64_t offsetOf(const std::optional<SearchCursor>& cursor)
{
    return cursor && cursor->beforeRecencySeq >= 1 ? cursor->beforeRecencySeq : 0;
}

} // namespace

SearchRepository::Result SearchRepository::orderedScopePage(Connection& connection, std::vector<SearchPredicate> predicates,
                                                            const std::optional<std::string>& match,
                                                            const std::optional<std::string>& exclusion, const ScopeJoin& join,
                                                            std::string_view order, std::int64_t limit,
                                                            const std::optional<SearchCursor>& cursor)
{
    if (match)
        predicates.push_back(SearchPredicate::fullTextMatch(*match, SearchPredicate::SetForm::correlated));
    if (exclusion)
        predicates.push_back(SearchPredicate::fullTextExclusion(*exclusion, SearchPredicate::SetForm::correlated));
    // An ordered scope is one statement whatever its conditions: the scope itself is small or
    // indexed, so there is no history-wide walk to bound.
    const SearchPredicate predicate = SearchPredicate::conjunction(predicates);
    const std::int64_t offset = offsetOf(cursor);
    const std::string sql = selectHead() + std::string(plainFrom) + " " + join.sql + " WHERE c.deleted_at IS NULL"
        + predicateClause(predicate) + " ORDER BY " + std::string(order) + pageLimit(limit);
    const StatementArguments arguments = offsetPageArguments(join.argument, predicate, offset);
    return offsetPage(connection, sql, arguments, limit, offset);
}

SearchRepository::Result SearchRepository::relevancePage(Connection& connection, RelevanceIndex* relevance,
                                                         const std::vector<SearchPredicate>& predicates, const std::string& match,
                                                         const ScopeJoin& join, std::int64_t limit,
                                                         const std::optional<SearchCursor>& cursor)
{
    const SearchPredicate conditions = SearchPredicate::conjunction(predicates);
    const std::int64_t offset = offsetOf(cursor);
    std::optional<std::vector<std::int64_t>> ranked;
    if (relevance)
        ranked = rankedBySidecar(connection, *relevance, match, conditions, join, limit, offset);
    if (!ranked && conditions.isMatchAll() && !join.argument)
        ranked = rankedByFullTextAlone(connection, match, limit, offset);
    if (!ranked)
        ranked = rankedWithConditions(connection, match, conditions, join, limit, offset);
    Result result;
    if (static_cast<std::int64_t>(ranked->size()) > limit) {
        // The row past the limit only says that another page exists.
        ranked->resize(static_cast<std::size_t>(limit));
        result.next = SearchCursor{saturatingSum(offset, limit)};
    }
    result.items = summariesInOrder(connection, *ranked);
    return result;
}

std::vector<std::int64_t> SearchRepository::rankedWithConditions(Connection& connection, const std::string& match,
                                                                 const SearchPredicate& conditions, const ScopeJoin& join,
                                                                 std::int64_t limit, std::int64_t offset)
{
    const SearchPredicate relevanceMatch{.sql = "clip_search MATCH ?", .arguments = {match}, .needsBoundedScan = false};
    const SearchPredicate predicate = SearchPredicate::conjunction({relevanceMatch, conditions});
    // Every match is scored and sorted, so the sort carries only the score and the recency_seq;
    // the summary columns (with their per-row subquery) are read afterwards for the page's rows.
    // bm25 is smaller for better matches; the body counts twice as much as the extra column.
    const std::string sql = "SELECT c.recency_seq " + std::string(relevanceFrom) + join.sql + " WHERE c.deleted_at IS NULL" + " AND ("
        + predicate.sql + ")" + " ORDER BY bm25(clip_search, 1.0, 0.5), c.recency_seq DESC" + pageLimit(limit);
    const StatementArguments arguments = offsetPageArguments(join.argument, predicate, offset);

    std::vector<std::int64_t> ranked;
    Statement rows = connection.query(sql, arguments);
    while (rows.step())
        ranked.push_back(rows.int64(0));
    return ranked;
}

std::optional<std::vector<std::int64_t>> SearchRepository::rankedBySidecar(Connection& connection, RelevanceIndex& relevance,
                                                                           const std::string& match, const SearchPredicate& conditions,
                                                                           const ScopeJoin& join, std::int64_t limit, std::int64_t offset)
{
    const std::int64_t wanted = saturatingSum(offset, saturatingSum(limit, 1));
    if (wanted > sidecarWindowLimit)
        return std::nullopt;
    // Without conditions every live match makes a row; otherwise start wider, and grow fourfold
    // while too few of the best matches pass.
    const bool everyLiveMatchCounts = conditions.isMatchAll() && !join.argument;
    std::int64_t window = everyLiveMatchCounts ? wanted : std::max<std::int64_t>(saturatingProduct(wanted, 2), 256);
    const std::string head =
        "SELECT c.recency_seq " + std::string(plainFrom) + " " + join.sql + " WHERE c.deleted_at IS NULL AND c.recency_seq IN (";
    const std::string tail = ")" + predicateClause(conditions);
    for (;;) {
        window = std::min(window, sidecarWindowLimit);
        std::optional<RelevanceRanking::Page> ranked = relevance.rank(connection, match, static_cast<std::size_t>(window));
        if (!ranked)
            return std::nullopt;
        std::vector<std::int64_t>& best = ranked->rowIDs;
        const bool everyMatchSeen = ranked->holdsEveryMatch;
        std::unordered_set<std::int64_t> passing;
        if (!best.empty()) {
            StatementArguments arguments;
            if (join.argument)
                arguments.emplace_back(*join.argument);
            arguments.insert(arguments.end(), best.begin(), best.end());
            append(arguments, conditions.arguments);
            Statement rows = connection.query(head + ClipRows::placeholders(best.size()) + tail, arguments);
            while (rows.step())
                passing.insert(rows.int64(0));
        }
        std::erase_if(best, [&](std::int64_t rowID) { return !passing.contains(rowID); });
        if (static_cast<std::int64_t>(best.size()) >= wanted || everyMatchSeen) {
            best.resize(std::min<std::size_t>(best.size(), static_cast<std::size_t>(wanted)));
            best.erase(best.begin(), best.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(best.size())));
            return best;
        }
        if (window == sidecarWindowLimit)
            return std::nullopt;
        window = saturatingProduct(window, 4);
    }
}

std::optional<std::vector<std::int64_t>> SearchRepository::rankedByFullTextAlone(Connection& connection, const std::string& match,
                                                                                 std::int64_t limit, std::int64_t offset)
{
    // Joining every match to its clip row costs about as much again as scoring it. Without
    // conditions beyond liveness the full-text table ranks alone (its rowid is the clip's
    // recency_seq, so the order is the same), and only the best rows are checked for a live clip.
    const std::int64_t wanted = saturatingSum(offset, saturatingSum(limit, 1));
    if (wanted > rankedAloneLimit)
        return std::nullopt;
    std::vector<std::int64_t> best;
    {
        Statement rows =
            connection.query("SELECT rowid FROM clip_search WHERE clip_search MATCH ? ORDER BY bm25(clip_search, 1.0, 0.5), rowid DESC"
                                 + limitClause(wanted),
                             match);
        while (rows.step())
            best.push_back(rows.int64(0));
    }
    if (best.empty())
        return best;
    std::unordered_set<std::int64_t> live;
    {
        StatementArguments arguments(best.begin(), best.end());
        Statement rows = connection.query("SELECT recency_seq FROM clip WHERE deleted_at IS NULL AND recency_seq IN ("
                                              + ClipRows::placeholders(arguments.size()) + ")",
                                          arguments);
        while (rows.step())
            live.insert(rows.int64(0));
    }
    // A full-text row without a live clip among the best ones: only the joined ranking can say
    // which rows come after them.
    if (live.size() < best.size() && static_cast<std::int64_t>(best.size()) == wanted)
        return std::nullopt;
    std::erase_if(best, [&](std::int64_t rowID) { return !live.contains(rowID); });
    best.erase(best.begin(), best.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(best.size())));
    return best;
}

std::vector<ClipSummary> SearchRepository::summariesInOrder(Connection& connection, const std::vector<std::int64_t>& recencySeqs)
{
    if (recencySeqs.empty())
        return {};
    std::unordered_map<std::int64_t, std::size_t> positions;
    StatementArguments arguments;
    for (const std::int64_t recencySeq : recencySeqs) {
        positions.emplace(recencySeq, positions.size());
        arguments.emplace_back(recencySeq);
    }
    std::vector<std::optional<ClipSummary>> placed(recencySeqs.size());
    Statement rows = connection.query(selectHead() + std::string(plainFrom) + "\nWHERE c.recency_seq IN ("
                                          + ClipRows::placeholders(arguments.size()) + ") AND c.deleted_at IS NULL",
                                      arguments);
    while (rows.step()) {
        ClipRows::DecodedSummary decoded = ClipRows::decodeSummary(rows);
        placed.at(positions.at(decoded.recencySeq)) = std::move(decoded.summary);
    }
    std::vector<ClipSummary> summaries;
    summaries.reserve(placed.size());
    for (std::optional<ClipSummary>& summary : placed) {
        // Ranked in the same read as the live rows, so every one of them is still there.
        assert(summary && "a ranked clip without its live row");
        if (summary)
            summaries.push_back(std::move(*summary));
    }
    return summaries;
}

SearchRepository::Result SearchRepository::offsetPage(Connection& connection, const std::string& sql, const StatementArguments& arguments,
                                                      std::int64_t limit, std::int64_t offset)
{
    Result result;
    Statement rows = connection.query(sql, arguments);
    while (rows.step()) {
        if (static_cast<std::int64_t>(result.items.size()) == limit) {
            // The row past the limit only says that another page exists.
            result.next = SearchCursor{saturatingSum(offset, limit)};
            break;
        }
        result.items.push_back(ClipRows::decodeSummary(rows).summary);
    }
    return result;
}

SearchRepository::Result SearchRepository::keysetPage(Connection& connection, const SearchPredicate& predicate, std::int64_t limit,
                                                      const std::optional<SearchCursor>& cursor)
{
    // The limit is written into the text: SQLite compiles a statement whose LIMIT is a parameter
    // again after every binding, and a page's few hundred microseconds would carry that each time.
    const std::string sql = selectHead() + std::string(plainFrom) + "\nWHERE c.deleted_at IS NULL AND c.recency_seq < ?"
        + predicateClause(predicate) + " ORDER BY c.recency_seq DESC LIMIT " + std::to_string(saturatingSum(limit, 1));
    StatementArguments arguments{cursor ? cursor->beforeRecencySeq : largestInteger};
    append(arguments, predicate.arguments);

    Result result;
    std::int64_t lastRecencySeq = 0;
    Statement rows = connection.query(sql, arguments);
    while (rows.step()) {
        if (static_cast<std::int64_t>(result.items.size()) == limit) {
            result.next = SearchCursor{lastRecencySeq};
            break;
        }
        ClipRows::DecodedSummary decoded = ClipRows::decodeSummary(rows);
        result.items.push_back(std::move(decoded.summary));
        lastRecencySeq = decoded.recencySeq;
    }
    return result;
}

SearchRepository::Result SearchRepository::boundedScanPage(Connection& connection, const std::optional<std::string>& match,
                                                           const std::optional<std::string>& exclusion, const SearchPredicate& predicate,
                                                           std::int64_t limit, const std::optional<SearchCursor>& cursor)
{
    assert(!(match && exclusion) && "a text has either positive terms or only negated ones");
    // Without further conditions every candidate makes a row, so one past the limit is enough;
    // otherwise start wider and grow fourfold while the matches are sparse.
    const bool everyCandidateMatches = predicate.isMatchAll() && !exclusion;
    std::int64_t window = everyCandidateMatches ? saturatingSum(limit, 1) : std::max<std::int64_t>(saturatingProduct(limit, 2), 128);
    std::int64_t position = cursor ? cursor->beforeRecencySeq : largestInteger;
    std::int64_t remaining = boundedScanLimit;
    std::int64_t examined = 0;
    std::int64_t lastRecencySeq = 0;
    Result result;

    // One statement yields the candidates of every window, so the full-text expression runs once
    // per page (a prefix term merges its whole doclist each time it runs); each window steps it on.
    Statement candidates =
        connection.prepare((match ? "SELECT rowid FROM clip_search WHERE clip_search MATCH ? AND rowid < ? ORDER BY rowid DESC"
                                  : "SELECT recency_seq FROM clip WHERE deleted_at IS NULL AND recency_seq < ? ORDER BY recency_seq DESC")
                           + limitClause(boundedScanLimit));
    if (match)
        candidates.bind(*match, position);
    else
        candidates.bind(position);
    // The excluded clips of a window are found by one full-text query over its range: asking
    // the full-text table once per candidate would run the whole expression every time.
    std::optional<Statement> excluded;
    if (exclusion)
        excluded = connection.prepare("SELECT rowid FROM clip_search WHERE clip_search MATCH ? AND rowid BETWEEN ? AND ?");
    const std::string rowsHead = selectHead() + std::string(plainFrom) + "\nWHERE c.recency_seq IN (";
    const std::string rowsTail = ") AND c.deleted_at IS NULL" + predicateClause(predicate) + " ORDER BY c.recency_seq DESC";
    for (;;) {
        const std::int64_t request = std::min(window, remaining);
        std::vector<std::int64_t> found;
        while (static_cast<std::int64_t>(found.size()) < request && candidates.step())
            found.push_back(candidates.int64(0));
        if (found.empty())
            return result;
        const bool candidatesRanOut = static_cast<std::int64_t>(found.size()) < request;
        examined += static_cast<std::int64_t>(found.size());
        position = found.back();

        if (excluded) {
            excluded->bind(*exclusion, found.back(), found.front());
            std::unordered_set<std::int64_t> matching;
            while (excluded->step())
                matching.insert(excluded->int64(0));
            std::erase_if(found, [&](std::int64_t candidate) { return matching.contains(candidate); });
        }
        if (!found.empty()) {
            StatementArguments arguments(found.begin(), found.end());
            const std::string sql = rowsHead + ClipRows::placeholders(arguments.size()) + rowsTail;
            append(arguments, predicate.arguments);
            Statement rows = connection.query(sql, arguments);
            while (rows.step()) {
                if (static_cast<std::int64_t>(result.items.size()) == limit) {
                    result.next = SearchCursor{lastRecencySeq};
                    return result;
                }
                ClipRows::DecodedSummary decoded = ClipRows::decodeSummary(rows);
                result.items.push_back(std::move(decoded.summary));
                lastRecencySeq = decoded.recencySeq;
            }
        }
        if (static_cast<std::int64_t>(result.items.size()) == limit) {
            if (!candidatesRanOut)
                result.next = SearchCursor{lastRecencySeq};
            return result;
        }
        if (candidatesRanOut)
            return result;
        if (examined >= boundedScanLimit) {
            // The budget is spent: the caller may go on below the last clip examined.
            result.next = SearchCursor{position};
            result.isComplete = false;
            return result;
        }
        window = saturatingProduct(window, 4);
        remaining = boundedScanLimit - examined;
    }
}

} // namespace tavlo
