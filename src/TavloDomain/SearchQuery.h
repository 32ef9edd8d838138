// One search request: the text to look for, the filters a result must meet, the clips searched, the
// page size and position, and the order.
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/PinboardSort.h"
#include "TavloDomain/SearchCursor.h"
#include "TavloDomain/SearchFilter.h"
#include "TavloDomain/SearchScope.h"
#include "TavloDomain/SearchSort.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct SearchQuery {
    // The usual page size, also that of the panel's search session.
    static constexpr std::int64_t defaultLimit = 60;

    std::string text;
    std::vector<SearchFilter> filters;
    SearchScope scope;
    std::int64_t limit; // the most items of one page
    std::optional<SearchCursor> cursor; // absent for the first page
    SearchSort sort;
    std::optional<PinboardSort> scopeSort; // absent: the scope's own order (a pinboard's stored one)

    bool operator==(const SearchQuery&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::SearchQuery> {
    std::size_t operator()(const tavlo::SearchQuery& query) const noexcept
    {
        return tavlo::HashCombiner()
            .add(query.text)
            .add(query.filters)
            .add(query.scope)
            .add(query.limit)
            .add(query.cursor)
            .add(query.sort)
            .add(query.scopeSort)
            .value();
    }
};
