// The live search behind the panel: it parses typed text into queries, pages the results and
// publishes every step. The search session, a serialised service, implements it; no operation
// throws.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/PinboardSort.h"
#include "TavloDomain/SearchFilter.h"
#include "TavloDomain/SearchResults.h"
#include "TavloDomain/SearchScope.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class SearchSessionProtocol {
public:
    virtual ~SearchSessionProtocol() = default;

    // Starts a new search: the text is parsed into a query for the scope, the filters are added to
    // those the text yields, and the first page is fetched and published. A newer search supersedes
    // an older one.
    virtual Task<void> search(std::string text, std::vector<SearchFilter> filters, SearchScope scope) = 0;
    // The same with an explicit order for a pinboard scope (none: the pinboard's own). Unless the
    // implementation knows better, the order is ignored and `search` runs.
    virtual Task<void> searchSorted(std::string text, std::vector<SearchFilter> filters, SearchScope scope,
                                    std::optional<PinboardSort> scopeSort);
    // Fetches and publishes the next page of the current search, if there is one.
    virtual Task<void> loadMore() = 0;
    // The results of every step from now on; a new stream per call that keeps only the newest value.
    virtual AsyncStream<SearchResults> results() = 0;
    // Gives the substring scan the recent summaries it covers (at most 5000 of them).
    virtual Task<void> primeScanner(std::vector<ClipSummary> summaries) = 0;
};

} // namespace tavlo
