/*
 * Answers three lookups, each reading the whole pinboard list from the host again and filtering it
 * in memory; no result is kept between calls.
 */
#include "TavloAutomation/PinboardEntityQuery.h"

#include <unordered_set>

namespace tavlo {

Task<std::vector<PinboardEntity>> PinboardEntityQuery::entitiesFor(std::vector<UUID> ids) const
{
    // Walking the store's list against a set settles order and duplicates: B, A, B against a store
    // of A, B, C gives A, B. Unknown identifiers are skipped without an error.
    const std::unordered_set<UUID> wanted(ids.begin(), ids.end());
    const std::vector<Pinboard> pinboards = co_await host_->organization().pinboards();
    std::vector<PinboardEntity> entities;
    for (const Pinboard& pinboard : pinboards) {
        if (wanted.contains(pinboard.id.uuid()))
            entities.push_back(PinboardEntity::of(pinboard));
    }
    co_return entities;
}

Task<std::vector<PinboardEntity>> PinboardEntityQuery::entitiesMatching(std::string text) const
{
    const std::vector<Pinboard> pinboards = co_await host_->organization().pinboards();
    co_return PinboardEntity::matching(pinboards, text);
}

Task<std::vector<PinboardEntity>> PinboardEntityQuery::suggestedEntities() const
{
    const std::vector<Pinboard> pinboards = co_await host_->organization().pinboards();
    co_return PinboardEntity::matching(pinboards, "");
}

} // namespace tavlo
