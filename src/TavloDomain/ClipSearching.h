// Paged search and counts over the clip history. The search repository implements it; every
// operation is asynchronous and throws on failure.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/FilterCounts.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/SearchPage.h"
#include "TavloDomain/SearchQuery.h"
#include "TavloDomain/SearchScope.h"
#include "TavloDomain/SmartRule.h"

#include <cstdint>
#include <optional>

namespace tavlo {

class ClipSearching {
public:
    virtual ~ClipSearching() = default;

    // One page for the query, at most its limit, starting at its cursor; the page carries the
    // cursor of the next one, or none when it is the last.
    virtual Task<SearchPage> search(SearchQuery query) = 0;
    // How many live clips of the scope there are per content kind and per source application.
    virtual Task<FilterCounts> filterCounts(SearchScope scope) = 0;
    // How many live clips the pinboard holds: a manual one's members, a smart one's matches, none
    // for a missing one.
    virtual Task<std::int64_t> countMatching(PinboardID pinboard) = 0;
    // How many live clips the rule selects; none when the count cannot be given, which is all a
    // searcher that does not evaluate rules answers.
    virtual Task<std::optional<std::int64_t>> countMatchingRule(SmartRule rule);

    // The clips of a pinboard counted through `search` alone, page by page.
    Task<std::int64_t> countPinboardClips(PinboardID pinboard);
};

} // namespace tavlo
