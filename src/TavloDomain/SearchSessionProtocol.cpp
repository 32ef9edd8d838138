// What every search session offers without an implementation of its own.
#include "TavloDomain/SearchSessionProtocol.h"

#include <utility>

namespace tavlo {

Task<void> SearchSessionProtocol::searchSorted(std::string text, std::vector<SearchFilter> filters, SearchScope scope,
                                               std::optional<PinboardSort>)
{
    co_await search(std::move(text), std::move(filters), std::move(scope));
}

} // namespace tavlo
