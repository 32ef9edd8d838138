// The live search behind the panel: it runs queries the caller parsed (or parses typed text for
// callers that hold only text), pages the results and publishes every step. The search session, a
// serialised service, implements it; no operation throws.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/SearchFilter.h"
#include "TavloDomain/SearchQuery.h"
#include "TavloDomain/SearchResults.h"
#include "TavloDomain/SearchScope.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class SearchSessionProtocol {
public:
    virtual ~SearchSessionProtocol() = default;

    // Starts a new search for text alone (automation, the command-line tool): the text is parsed
    // into a query for the scope, the filters are added to those the text yields, and the first
    // page is fetched and published. A newer search supersedes an older one.
    virtual Task<void> search(std::string text, std::vector<SearchFilter> filters, SearchScope scope) = 0;
    // The same for a query the caller parsed already, so its relative dates keep the "now" they
    // were resolved against; the session sets the page size and asks for the first page.
    virtual Task<void> searchQuery(SearchQuery query) = 0;
    // Fetches and publishes the next page of the current search, if there is one.
    virtual Task<void> loadMore() = 0;
    // The results of every step from now on; a new stream per call that keeps only the newest value.
    virtual AsyncStream<SearchResults> results() = 0;
    // Gives the substring scan the recent summaries it covers (at most 5000 of them), shared with
    // the caller rather than copied; none is null.
    virtual Task<void> primeScanner(std::vector<std::shared_ptr<const ClipSummary>> summaries) = 0;
};

} // namespace tavlo
