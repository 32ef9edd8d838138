// The order of search results. The raw text is the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavlo {

enum class SearchSort {
    recency, // newest first by recency sequence, which a repeated copy renews
    relevance, // best full-text match first
};

template <> struct RawValues<SearchSort> {
    static constexpr std::array<std::string_view, 2> texts{"recency", "relevance"};
};

} // namespace tavlo
