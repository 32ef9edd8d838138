#include "TavloAutomation/TransformEntityQuery.h"

#include <unordered_set>

namespace tavlo {

namespace {

std::vector<TransformEntity> entitiesOf(const std::vector<TransformItem>& items)
{
    std::vector<TransformEntity> entities;
    entities.reserve(items.size());
    for (const TransformItem& item : items)
        entities.push_back(TransformEntity::of(item));
    return entities;
}

} // namespace

Task<std::vector<TransformEntity>> TransformEntityQuery::entitiesFor(std::vector<std::string> ids) const
{
    const std::unordered_set<std::string> wanted(ids.begin(), ids.end());
    std::vector<TransformItem> items = co_await actions_.transformItems();
    std::erase_if(items, [&](const TransformItem& item) { return !wanted.contains(item.id()); });
    co_return entitiesOf(items);
}

Task<std::vector<TransformEntity>> TransformEntityQuery::entitiesMatching(std::string text) const
{
    const std::vector<TransformItem> items = co_await actions_.findTransforms(std::move(text));
    co_return entitiesOf(items);
}

Task<std::vector<TransformEntity>> TransformEntityQuery::suggestedEntities() const
{
    const std::vector<TransformItem> items = co_await actions_.transformItems();
    co_return entitiesOf(items);
}

} // namespace tavlo
