#include "TavloAppCore/SnippetMatching.h"

#include "TavloSupport/SearchText.h"

#include <algorithm>

namespace tavlo {

namespace {

std::string normalizedAbbreviation(const Snippet& snippet)
{
    std::string_view abbreviation = snippet.abbreviation ? std::string_view(*snippet.abbreviation) : std::string_view();
    while (abbreviation.starts_with(';'))
        abbreviation.remove_prefix(1);
    while (abbreviation.ends_with(';'))
        abbreviation.remove_suffix(1);
    return SearchText::normalized(abbreviation);
}

} // namespace

bool isExactSnippetMatch(const Snippet& snippet, std::string_view normalizedQuery)
{
    if (SearchText::normalized(snippet.title) == normalizedQuery)
        return true;
    const std::string abbreviation = normalizedAbbreviation(snippet);
    return !abbreviation.empty() && abbreviation == normalizedQuery;
}

SnippetMatches matchSnippets(const std::vector<Snippet>& snippets, std::string_view text, bool pickBestMatch)
{
    if (text.starts_with(';'))
        text.remove_prefix(1);
    const std::string query = SearchText::normalized(text);
    if (query.empty())
        return {snippets, std::nullopt};

    SnippetMatches matches;
    for (const Snippet& snippet : snippets) {
        if (SearchText::normalized(snippet.title).find(query) != std::string::npos
            || SearchText::normalized(snippet.body).find(query) != std::string::npos
            || normalizedAbbreviation(snippet).starts_with(query))
            matches.snippets.push_back(snippet);
    }
    if (!pickBestMatch)
        return matches;
    const auto best = std::ranges::find_if(matches.snippets,
                                           [&](const Snippet& snippet) { return isExactSnippetMatch(snippet, query); });
    if (best != matches.snippets.end()) {
        matches.bestMatch = best->id;
        std::rotate(matches.snippets.begin(), best, best + 1);
    }
    return matches;
}

} // namespace tavlo
