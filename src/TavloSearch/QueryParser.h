// Parses what the user types into the panel's query field: free words, quoted phrases, "#tag"
// words, key:value filters in English or Turkish ("type:image", "tür:görsel", "app:Safari",
// "before:2024", "in:pinned", "sort:best") and bare date words ("today", "hafta").
//
// Parsing never fails. A filter whose value cannot be used becomes an invalid token that takes no
// part in the search but stays in the token list, so the panel can show it. The free text left
// over is carried through unchanged (apart from curly quotes becoming ASCII ones); the full-text
// search gives "-" and quotes their meaning.
//
// Names of applications, pinboards and tags are resolved against the lists the owner's functions
// return; each list is asked for at most once per parse and only when a token needs it, and the
// time is read at most once per parse, on the first date. A parser is a value and parsing is
// reentrant: the functions must be callable from any thread that parses.
#pragma once

#include "Platform/Text/Calendar.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/SearchFilter.h"
#include "TavloDomain/SearchScope.h"
#include "TavloDomain/Tag.h"
#include "TavloSearch/ParsedQuery.h"
#include "TavloSearch/QueryToken.h"
#include "TavloSupport/TimeSource.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace tavlo {

class QueryParser {
public:
    using KnownApps = std::function<std::vector<AppIdentity>()>;
    using KnownPinboards = std::function<std::vector<Pinboard>()>;
    using KnownTags = std::function<std::vector<Tag>()>;

    // An empty function stands for an empty list. Dates resolve in the calendar's zone and locale.
    QueryParser(KnownApps knownApps, KnownPinboards knownPinboards, KnownTags knownTags, std::shared_ptr<const TimeSource> time,
                Calendar calendar);

    // The query for the text in the scope (60 per page, no cursor, the last sort token's order or
    // recency), and its tokens in text order.
    ParsedQuery parse(std::string_view text, const SearchScope& scope) const;

    // The byte ranges of the text's tokens: runs of characters separated by white space outside
    // double quotes. An unclosed quote runs to the end of the text.
    static std::vector<QueryTokenRange> tokenRanges(std::string_view text);

    // One `kinds`, one `facets` and one `apps` filter, each the union of all filters of its case and
    // standing where the first of them stood; every other filter in its place once, later equal
    // ones dropped.
    static std::vector<SearchFilter> mergeFilters(const std::vector<SearchFilter>& filters);

private:
    class Resolver;

    KnownApps knownApps_;
    KnownPinboards knownPinboards_;
    KnownTags knownTags_;
    std::shared_ptr<const TimeSource> time_;
    Calendar calendar_;
};

} // namespace tavlo
