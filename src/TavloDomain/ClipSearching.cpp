// What every clip searcher offers without an implementation of its own.
#include "TavloDomain/ClipSearching.h"

#include <cstdlib>

namespace tavlo {

Task<std::optional<std::int64_t>> ClipSearching::countMatchingRule(SmartRule)
{
    co_return std::nullopt;
}

Task<std::int64_t> ClipSearching::countPinboardClips(PinboardID pinboard)
{
    // Large pages keep the number of round trips small; the recency cursor walks the whole history.
    constexpr std::int64_t pageSize = 500;
    SearchQuery query{
        .text = "",
        .filters = {SearchFilter::pinboard(pinboard)},
        .scope = SearchScope(SearchScope::Case::history),
        .limit = pageSize,
        .cursor = std::nullopt,
        .sort = SearchSort::recency,
        .scopeSort = std::nullopt,
    };
    std::int64_t total = 0;
    while (true) {
        SearchPage page = co_await search(query);
        if (__builtin_add_overflow(total, static_cast<std::int64_t>(page.items.size()), &total))
            std::abort(); // more clips than a 64-bit count holds: the searcher is broken
        if (!page.next)
            co_return total;
        query.cursor = page.next;
    }
}

} // namespace tavlo
