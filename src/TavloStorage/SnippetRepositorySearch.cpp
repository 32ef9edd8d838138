// Finding snippets for a typed text, in three steps of falling precision: the snippet whose keyword
// is the whole text, then full-text matches by relevance, then a scan of every live snippet by
// words and word beginnings (which also serves texts made only of negated terms, which the
// full-text index cannot answer). Without usable text, the most used snippets.
#include "TavloStorage/SnippetRepository.h"

#include "Platform/Database/LimitClause.h"
#include "TavloStorage/FullTextQuery.h"
#include "TavloSupport/SearchText.h"

namespace tavlo {

template <typename Accept> void SnippetRepository::appendResults(SearchResults& results, Statement& rows, Accept accept)
{
    while (!results.isFull() && rows.step()) {
        if (!accept(rows))
            continue;
        Snippet snippet = decodeSnippet(rows);
        if (!results.seen.insert(snippet.id).second)
            continue;
        results.rows.emplace_back(rows.int64(9), std::move(snippet));
    }
}

bool SnippetRepository::documentMatches(const Statement& row, const SnippetTextMatcher& matcher)
{
    std::string document = row.text(1) + "\n" + row.optionalText(3).value_or("") + "\n" + row.text(2);
    return matcher.matches(SnippetTextMatcher::tokenize(SearchText::normalized(document)));
}

std::vector<Snippet> SnippetRepository::search(Connection& connection, const std::string& text, std::int64_t limit)
{
    SnippetTextMatcher matcher(text);
    if (matcher.terms().empty()) {
        Statement mostUsed = connection.query(
            selectSnippets(" FROM snippet AS s WHERE s.deleted_at IS NULL\nORDER BY s.use_count DESC, s.last_used_at DESC, s.id DESC"
                           + limitClause(limit)));
        return fetchSnippets(connection, mostUsed);
    }
    auto everyRow = [](const Statement&) { return true; };
    SearchResults results{.limit = limit, .rows = {}, .seen = {}};
    {
        Statement keyword =
            connection.query(selectSnippets(" FROM snippet AS s\nWHERE s.deleted_at IS NULL AND s.abbreviation = ? COLLATE NOCASE"), text);
        appendResults(results, keyword, everyRow);
    }
    FullTextQuery query(text);
    if (query.match && !results.isFull()) {
        Statement ranked = connection.query(selectSnippets(" FROM snippet_search JOIN snippet AS s ON s.id = snippet_search.rowid\n"
                                                           "WHERE snippet_search MATCH ? AND s.deleted_at IS NULL\n"
                                                           "ORDER BY bm25(snippet_search, 10.0, 1.0, 5.0), s.use_count DESC"
                                                           + limitClause(limit)),
                                            *query.match);
        appendResults(results, ranked, everyRow);
    }
    if (!results.isFull()) {
        Statement scan =
            connection.query(selectSnippets(" FROM snippet AS s WHERE s.deleted_at IS NULL\nORDER BY s.use_count DESC, s.id DESC"));
        appendResults(results, scan, [&](const Statement& row) { return documentMatches(row, matcher); });
    }
    return loadMemberships(connection, std::move(results.rows));
}

} // namespace tavlo
