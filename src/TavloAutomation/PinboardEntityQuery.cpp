#include "TavloAutomation/PinboardEntityQuery.h"

#include "Platform/Text/Folding.h"

#include <unordered_set>

namespace tavlo {

Task<std::vector<PinboardEntity>> PinboardEntityQuery::entitiesFor(std::vector<UUID> ids) const
{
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
    const FoldingOptions loose{.caseInsensitive = true, .diacriticInsensitive = true};
    const std::string wanted = folded(text, loose);
    std::vector<PinboardEntity> entities;
    for (const Pinboard& pinboard : pinboards) {
        if (folded(pinboard.name, loose).find(wanted) != std::string::npos)
            entities.push_back(PinboardEntity::of(pinboard));
    }
    co_return entities;
}

Task<std::vector<PinboardEntity>> PinboardEntityQuery::suggestedEntities() const
{
    const std::vector<Pinboard> pinboards = co_await host_->organization().pinboards();
    std::vector<PinboardEntity> entities;
    entities.reserve(pinboards.size());
    for (const Pinboard& pinboard : pinboards)
        entities.push_back(PinboardEntity::of(pinboard));
    co_return entities;
}

} // namespace tavlo
