// Matching typed text against snippets, as the panel lists them for a snippet query and picks a
// snippet as the best match. Text is compared only in its normalised search form; abbreviations are
// compared without the user's keyword prefix around them (imported keywords may carry it).
#pragma once

#include "TavloDomain/Snippet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct SnippetMatches {
    std::vector<Snippet> snippets;
    std::optional<SnippetID> bestMatch;
};

// Whether the snippet's title, or its stripped abbreviation when that is not empty, equals the
// normalised query `normalizedQuery`. `prefix` is the user's keyword prefix.
bool isExactSnippetMatch(const Snippet& snippet, std::string_view normalizedQuery, std::string_view prefix);

// The snippets for the text of a snippet query (one leading prefix dropped): all of them for an
// empty query; else those whose title or body contains it or whose abbreviation starts with it, in
// order. With `pickBestMatch` the first exact match is moved to the front and named.
SnippetMatches matchSnippets(const std::vector<Snippet>& snippets, std::string_view text, bool pickBestMatch, std::string_view prefix);

} // namespace tavlo
