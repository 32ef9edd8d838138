// The three ways a search page is read: by offset (a scope's own order, relevance), by keyset on
// recency_seq, and by a bounded scan of recent candidates.
#include "TavloStorage/SearchRepository.h"

#include "Platform/Database/Connection.h"
#include "TavloStorage/ClipRows.h"

#include <algorithm>
#include <limits>

namespace tavlo {

namespace {

constexpr std::int64_t largestInteger = std::numeric_limits<std::int64_t>::max();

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
        predicates.push_back(SearchPredicate::fullTextMatch(*match));
    if (exclusion)
        predicates.push_back(SearchPredicate::fullTextExclusion(*exclusion));
    // An ordered scope is one statement whatever its conditions: the scope itself is small or
    // indexed, so there is no history-wide walk to bound.
    const SearchPredicate predicate = SearchPredicate::conjunction(predicates);
    const std::int64_t offset = offsetOf(cursor);
    const std::string sql = selectHead() + std::string(plainFrom) + " " + join.sql + " WHERE c.deleted_at IS NULL"
                            + predicateClause(predicate) + " ORDER BY " + std::string(order) + " LIMIT ? OFFSET ?";
    StatementArguments arguments;
    if (join.argument)
        arguments.emplace_back(*join.argument);
    append(arguments, predicate.arguments);
    arguments.emplace_back(saturatingSum(limit, 1));
    arguments.emplace_back(offset);
    return offsetPage(connection, sql, arguments, limit, offset);
}

SearchRepository::Result SearchRepository::relevancePage(Connection& connection, const std::vector<SearchPredicate>& predicates,
                                                         const std::string& match, const ScopeJoin& join, std::int64_t limit,
                                                         const std::optional<SearchCursor>& cursor)
{
    const SearchPredicate relevanceMatch{.sql = "clip_search MATCH ?", .arguments = {match}, .needsBoundedScan = false};
    const SearchPredicate predicate = SearchPredicate::conjunction({relevanceMatch, SearchPredicate::conjunction(predicates)});
    const std::int64_t offset = offsetOf(cursor);
    // bm25 is smaller for better matches; the body counts twice as much as the extra column.
    const std::string sql = selectHead() + std::string(relevanceFrom) + join.sql + " WHERE c.deleted_at IS NULL" + " AND ("
                            + predicate.sql + ")" + " ORDER BY bm25(clip_search, 1.0, 0.5), c.recency_seq DESC LIMIT ? OFFSET ?";
    StatementArguments arguments;
    if (join.argument)
        arguments.emplace_back(*join.argument);
    append(arguments, predicate.arguments);
    arguments.emplace_back(saturatingSum(limit, 1));
    arguments.emplace_back(offset);
    return offsetPage(connection, sql, arguments, limit, offset);
}

SearchRepository::Result SearchRepository::offsetPage(Connection& connection, const std::string& sql,
                                                      const StatementArguments& arguments, std::int64_t limit, std::int64_t offset)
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
    const std::string sql = selectHead() + std::string(plainFrom) + "\nWHERE c.deleted_at IS NULL AND c.recency_seq < ?"
                            + predicateClause(predicate) + " ORDER BY c.recency_seq DESC LIMIT ?";
    StatementArguments arguments{cursor ? cursor->beforeRecencySeq : largestInteger};
    append(arguments, predicate.arguments);
    arguments.emplace_back(saturatingSum(limit, 1));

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
                                                           const SearchPredicate& predicate, std::int64_t limit,
                                                           const std::optional<SearchCursor>& cursor)
{
    // Without further conditions every candidate makes a row, so one past the limit is enough;
    // otherwise start wider and grow fourfold while the matches are sparse.
    std::int64_t window = predicate.isMatchAll() ? saturatingSum(limit, 1) : std::max<std::int64_t>(saturatingProduct(limit, 2), 128);
    std::int64_t position = cursor ? cursor->beforeRecencySeq : largestInteger;
    std::int64_t remaining = boundedScanLimit;
    std::int64_t examined = 0;
    std::int64_t lastRecencySeq = 0;
    Result result;

    Statement candidates = connection.prepare(
        match ? "SELECT rowid FROM clip_search WHERE clip_search MATCH ? AND rowid < ? ORDER BY rowid DESC LIMIT ?"
              : "SELECT recency_seq FROM clip WHERE deleted_at IS NULL AND recency_seq < ? ORDER BY recency_seq DESC LIMIT ?");
    const std::string rowsHead = selectHead() + std::string(plainFrom) + "\nWHERE c.recency_seq IN (";
    const std::string rowsTail = ") AND c.deleted_at IS NULL" + predicateClause(predicate) + " ORDER BY c.recency_seq DESC";
    for (;;) {
        const std::int64_t request = std::min(window, remaining);
        if (match)
            candidates.bind(*match, position, request);
        else
            candidates.bind(position, request);
        StatementArguments arguments;
        while (candidates.step())
            arguments.emplace_back(candidates.int64(0));
        if (arguments.empty())
            return result;
        const auto found = static_cast<std::int64_t>(arguments.size());
        const bool candidatesRanOut = found < request;
        examined += found;
        position = std::get<std::int64_t>(arguments.back());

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
