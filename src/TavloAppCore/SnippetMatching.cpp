/*
 * Filters snippets by typed text and can pick one exact match to lead the list. Query, titles,
 * bodies and abbreviations pass through the same normalisation before they are compared, and the
 * exact test reuses the stripped abbreviation that the filter uses.
 */
#include "TavloAppCore/SnippetMatching.h"

#include "TavloSnippets/SnippetKeyword.h"
#include "TavloSupport/SearchText.h"

#include <algorithm>

namespace tavlo {

namespace {

// Keywords imported from the other platform's stores may carry the prefix at both ends (";sig;").
std::string normalizedAbbreviation(const Snippet& snippet, std::string_view prefix)
{
    const std::optional<std::string> keyword = SnippetKeyword::normalize(snippet.abbreviation.value_or(""), prefix);
    if (!keyword)
        return {};
    std::string_view word = *keyword;
    // The empty check matters: every string ends with an empty prefix and removing it changes
    // nothing, so the loop would not end.
    while (!prefix.empty() && word.ends_with(prefix))
        word.remove_suffix(prefix.size());
    return SearchText::normalized(word);
}

} // namespace

bool isExactSnippetMatch(const Snippet& snippet, std::string_view normalizedQuery, std::string_view prefix)
{
    if (SearchText::normalized(snippet.title) == normalizedQuery)
        return true;
    const std::string abbreviation = normalizedAbbreviation(snippet, prefix);
    // Without the empty check, a snippet that has no abbreviation would equal an empty query.
    return !abbreviation.empty() && abbreviation == normalizedQuery;
}

SnippetMatches matchSnippets(const std::vector<Snippet>& snippets, std::string_view text, bool pickBestMatch, std::string_view prefix)
{
    if (SnippetKeyword::startsWithPrefix(text, prefix))
        text.remove_prefix(prefix.size());
    const std::string query = SearchText::normalized(text);
    if (query.empty())
        return {snippets, std::nullopt};

    SnippetMatches matches;
    for (const Snippet& snippet : snippets) {
        if (SearchText::normalized(snippet.title).find(query) != std::string::npos
            || SearchText::normalized(snippet.body).find(query) != std::string::npos
            || normalizedAbbreviation(snippet, prefix).starts_with(query))
            matches.snippets.push_back(snippet);
    }
    if (!pickBestMatch)
        return matches;
    const auto best =
        std::ranges::find_if(matches.snippets, [&](const Snippet& snippet) { return isExactSnippetMatch(snippet, query, prefix); });
    if (best != matches.snippets.end()) {
        // The id is read before the rotation, after which the iterator points at another snippet.
        // The others keep their order: A, B, C with C as best becomes C, A, B.
        matches.bestMatch = best->id;
        std::rotate(matches.snippets.begin(), best, best + 1);
    }
    return matches;
}

} // namespace tavlo
