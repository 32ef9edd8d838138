// The words of the panel's query language, in English and Turkish: filter keywords, the values
// each key understands (content and facet kinds, states, sorts, "has", weekdays, date words), the
// characters that act as double quotes, and the cleaning of source-domain values.
//
// Every table holds its words in search-normalised form (SearchText::normalized) and is looked up
// with an already normalised word, so "Önce", "ÖNCE" and "once" are one keyword. There is no
// prefix or fuzzy matching. The tables are built once, on first use, and shared read-only.
#pragma once

#include "TavloDomain/ContentKind.h"
#include "TavloDomain/FacetKind.h"
#include "TavloDomain/SearchFilter.h"
#include "TavloDomain/SearchSort.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tavlo::QueryVocabulary {

enum class Key { type, app, before, after, on, board, tag, state, sort, from, has };

// The relative date words that work without a key.
enum class DateWord { today, yesterday, week, month };

// Keyword to key, 29 entries.
const std::unordered_map<std::string, Key>& keywords();
// Every content kind's raw name and its synonyms.
const std::unordered_map<std::string, ContentKind>& kindWords();
// Every facet kind's raw name and its synonyms. Eight names are also content kinds; the parser
// asks kindWords first, so those always mean the content kind.
const std::unordered_map<std::string, FacetKind>& facetWords();
// Weekday name to weekday number, 1 for Sunday through 7 for Saturday.
const std::unordered_map<std::string, int>& weekdays();

// Whether one character (a grapheme) is one of the four that act as a double quote: the ASCII one,
// the curly opening and closing ones and the low one. Any of them opens or closes a quoted stretch.
bool isQuoteCharacter(std::string_view character);

// The word classes below normalise the value they are given.
std::optional<DateWord> dateWord(std::string_view word);
// pinnedOnly, lockedOnly or editedOnly.
std::optional<SearchFilter> stateFilter(std::string_view value);
bool isPinnedWord(std::string_view value);
std::optional<SearchSort> sortOrder(std::string_view value);
// hasRecognizedText.
std::optional<SearchFilter> hasFilter(std::string_view value);

// The host name a source value names, in lower case without a scheme, "www.", port, path, query,
// fragment or trailing dots; none unless it has at least two non-empty labels of letters, digits
// and hyphens.
std::optional<std::string> sourceDomain(std::string_view value);

} // namespace tavlo::QueryVocabulary
