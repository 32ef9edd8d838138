/*
 * Answers each question by fetching items from the actions anew and flattening them into entities;
 * no result is kept between calls.
 */
#include "TavloAutomation/TransformEntityQuery.h"

#include <unordered_set>

namespace tavlo {

Task<std::vector<TransformEntity>> TransformEntityQuery::entitiesFor(std::vector<std::string> ids) const
{
    const std::unordered_set<std::string> wanted(ids.begin(), ids.end());
    std::vector<TransformItem> items = co_await actions_.transformItems();
    // Filtering the fetched list keeps its order, not that of the request, and an identifier that
    // matches no item drops out silently.
    std::erase_if(items, [&](const TransformItem& item) { return !wanted.contains(item.id()); });
    co_return TransformEntity::of(items);
}

Task<std::vector<TransformEntity>> TransformEntityQuery::entitiesMatching(std::string text) const
{
    const std::vector<TransformItem> items = co_await actions_.findTransforms(std::move(text));
    co_return TransformEntity::of(items);
}

Task<std::vector<TransformEntity>> TransformEntityQuery::suggestedEntities() const
{
    const std::vector<TransformItem> items = co_await actions_.transformItems();
    co_return TransformEntity::of(items);
}

} // namespace tavlo
