// What parsing a query text gives: the query to run and the tokens the panel shows as chips.
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/SearchQuery.h"
#include "TavloSearch/QueryToken.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace tavlo {

struct ParsedQuery {
    SearchQuery query;
    std::vector<QueryToken> tokens; // one per token, in text order

    bool operator==(const ParsedQuery&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::ParsedQuery> {
    std::size_t operator()(const tavlo::ParsedQuery& parsed) const noexcept
    {
        return tavlo::HashCombiner().add(parsed.query).add(parsed.tokens).value();
    }
};
