/*
 * Flattens items into plain values of identifier, title and a chain flag; that flag alone decides
 * whether display() adds a subtitle.
 */
#include "TavloAutomation/TransformEntity.h"

#include "TavloAutomation/AutomationTexts.h"

namespace tavlo {

TransformEntity TransformEntity::of(const TransformItem& item)
{
    // The title is looked up here and stored, so an existing entity keeps its wording if the
    // locale changes later.
    return TransformEntity{item.id(), item.title(), std::holds_alternative<TransformChain>(item.value)};
}

std::vector<TransformEntity> TransformEntity::of(const std::vector<TransformItem>& items)
{
    std::vector<TransformEntity> entities;
    entities.reserve(items.size());
    for (const TransformItem& item : items)
        entities.push_back(of(item));
    return entities;
}

EntityDisplay TransformEntity::display() const
{
    std::optional<std::string> subtitle;
    if (isChain)
        subtitle = AutomationTexts::text("automation.entity.transform.chainSubtitle");
    return EntityDisplay{name, std::move(subtitle)};
}

std::string TransformEntity::typeName()
{
    return AutomationTexts::text("automation.entity.transform.type");
}

} // namespace tavlo
