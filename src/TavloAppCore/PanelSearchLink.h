// The panel model's wiring to the search session: each query it asks is sent on in order, only the
// newest of those still waiting kept, and each set of results the session publishes is handed to
// `apply` on the main executor. The link's end is the end of both: no request is sent after it and
// its tasks are cancelled, so a model that goes takes its search work with it.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/SearchQuery.h"
#include "TavloDomain/SearchResults.h"

#include <functional>
#include <memory>

namespace tavlo {

class SearchSessionProtocol;

class PanelSearchLink {
public:
    using Apply = std::function<void(const SearchResults&)>;

    PanelSearchLink(std::shared_ptr<SearchSessionProtocol> session, MainExecutor& main, Apply apply);
    ~PanelSearchLink();
    PanelSearchLink(const PanelSearchLink&) = delete;
    PanelSearchLink& operator=(const PanelSearchLink&) = delete;

    // The query as the panel parsed it for its chips; the session runs it as it is, so both read
    // relative dates against one "now".
    void ask(SearchQuery query);
    // The next page of the results shown; it arrives through `apply`.
    void loadMore();

private:
    static Task<void> sendRequests(AsyncStream<SearchQuery> requests, std::shared_ptr<SearchSessionProtocol> session);
    static Task<void> applyResults(AsyncStream<SearchResults> published, Apply apply);
    static Task<void> loadNextPage(std::shared_ptr<SearchSessionProtocol> session);

    std::shared_ptr<SearchSessionProtocol> session_;
    MainExecutor& main_;
    AsyncStream<SearchQuery>::Continuation requests_;
    TaskHandle sending_;
    TaskHandle applying_;
};

} // namespace tavlo
