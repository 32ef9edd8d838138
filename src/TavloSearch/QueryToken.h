// One token of a parsed query, as the panel shows it: free text, a filter, a sort order, or a
// filter whose value could not be used. Each carries the byte range it occupies in the query text,
// its leading "-" and quote characters included, so the panel can cut exactly that token out.
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/SearchFilter.h"
#include "TavloDomain/SearchSort.h"

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

namespace tavlo {

// A half-open range of byte offsets into the UTF-8 query text.
struct QueryTokenRange {
    std::size_t lowerBound;
    std::size_t upperBound;

    bool operator==(const QueryTokenRange&) const = default;
};

class QueryToken {
public:
    enum class Case { text, filter, sort, invalid };

    // The token's text exactly as typed.
    static QueryToken text(std::string text, QueryTokenRange range) { return QueryToken(Case::text, std::move(text), range); }
    // The filter as the token gave it, before filters of one kind were merged.
    static QueryToken filter(SearchFilter filter, QueryTokenRange range) { return QueryToken(Case::filter, std::move(filter), range); }
    static QueryToken sort(SearchSort sort, QueryTokenRange range) { return QueryToken(Case::sort, sort, range); }
    // The token's text exactly as typed.
    static QueryToken invalid(std::string text, QueryTokenRange range) { return QueryToken(Case::invalid, std::move(text), range); }

    Case tokenCase() const { return case_; }
    QueryTokenRange range() const { return range_; }
    // Each accessor belongs to its cases (`text` to text and invalid); asking another is a
    // programming error.
    const std::string& text() const;
    const SearchFilter& filter() const;
    SearchSort sort() const;

    bool operator==(const QueryToken&) const = default;

private:
    using Payload = std::variant<std::string, SearchFilter, SearchSort>;

    template <typename T>
    QueryToken(Case tokenCase, T payload, QueryTokenRange range)
        : case_(tokenCase), payload_(std::in_place_type<T>, std::move(payload)), range_(range)
    {
    }

    Case case_;
    Payload payload_;
    QueryTokenRange range_;

    friend struct std::hash<QueryToken>;
};

} // namespace tavlo

template <> struct std::hash<tavlo::QueryToken> {
    std::size_t operator()(const tavlo::QueryToken& token) const noexcept;
};
