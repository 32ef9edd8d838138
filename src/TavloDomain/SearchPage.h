// One page of search results and where the next one starts.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/DurationHash.h"
#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/SearchCursor.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace tavlo {

struct SearchPage {
    std::vector<ClipSummary> items; // in result order
    std::optional<SearchCursor> next; // absent when no further page can be asked for
    Duration elapsed;
    // False when the search stopped at its scanning budget before the page was full: the page may
    // hold fewer items than asked although more follow from `next`.
    bool isComplete;

    bool operator==(const SearchPage&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::SearchPage> {
    std::size_t operator()(const tavlo::SearchPage& page) const noexcept
    {
        return tavlo::HashCombiner().add(page.items).add(page.next).add(page.elapsed).add(page.isComplete).value();
    }
};
