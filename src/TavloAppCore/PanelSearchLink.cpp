/*
 * Runs two loops on the main executor, one feeding queries to the session, the other handing its
 * results to `apply`. Both are static coroutines owning what they use, so neither reads the link's
 * members.
 */
#include "TavloAppCore/PanelSearchLink.h"

#include "TavloDomain/SearchSessionProtocol.h"

#include <utility>

namespace tavlo {

PanelSearchLink::PanelSearchLink(std::shared_ptr<SearchSessionProtocol> session, MainExecutor& main, Apply apply)
    : session_(std::move(session)), main_(main)
{
    auto [requests, continuation] = AsyncStream<SearchQuery>::make(StreamBuffering::newest(1));
    requests_ = std::move(continuation);
    sending_ = spawn(main_, sendRequests(std::move(requests), session_));
    applying_ = spawn(main_, applyResults(session_->results(), std::move(apply)));
}

PanelSearchLink::~PanelSearchLink()
{
    requests_.finish();
    sending_.cancel();
    applying_.cancel();
}

void PanelSearchLink::ask(SearchQuery query)
{
    requests_.yield(std::move(query));
}

void PanelSearchLink::loadMore()
{
    // Detached, so the link's end does not cancel it; the coroutine's own pointer keeps the
    // session alive.
    spawnDetached(main_, loadNextPage(session_));
}

Task<void> PanelSearchLink::sendRequests(AsyncStream<SearchQuery> requests, std::shared_ptr<SearchSessionProtocol> session)
{
    // The next query is taken once the last call completes: with A running, asking B then C sends
    // only C.
    while (auto query = co_await requests.next())
        co_await session->searchQuery(std::move(*query));
}

Task<void> PanelSearchLink::applyResults(AsyncStream<SearchResults> published, Apply apply)
{
    while (auto set = co_await published.next())
        apply(*set);
}

Task<void> PanelSearchLink::loadNextPage(std::shared_ptr<SearchSessionProtocol> session)
{
    co_await session->loadMore();
}

} // namespace tavlo
