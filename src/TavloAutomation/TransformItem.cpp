/*
 * Gives a single transform and a saved chain one interface: each accessor tests for the chain
 * first and otherwise reads the descriptor. The hash follows the same split.
 */
#include "TavloAutomation/TransformItem.h"

#include "TavloAutomation/TransformTitles.h"
#include "TavloDomain/HashCombiner.h"

namespace tavlo {

std::string TransformItem::id() const
{
    if (const auto* chain = std::get_if<TransformChain>(&value))
        return "chain:" + chain->id.uuid().uuidString();
    return std::get<TransformDescriptor>(value).id.rawValue;
}

std::vector<TransformID> TransformItem::steps() const
{
    if (const auto* chain = std::get_if<TransformChain>(&value))
        return chain->steps;
    // A single transform becomes a list of one, so callers can run both kinds in the same way.
    return {std::get<TransformDescriptor>(value).id};
}

std::string TransformItem::title(const ResourceBundle& bundle) const
{
    // A chain's name is the user's own text, so it bypasses the string table.
    if (const auto* chain = std::get_if<TransformChain>(&value))
        return chain->name;
    return TransformTitles::title(std::get<TransformDescriptor>(value).id, bundle);
}

std::string TransformItem::title() const
{
    if (const auto* chain = std::get_if<TransformChain>(&value))
        return chain->name;
    return TransformTitles::title(std::get<TransformDescriptor>(value).id);
}

} // namespace tavlo

std::size_t std::hash<tavlo::TransformItem>::operator()(const tavlo::TransformItem& item) const noexcept
{
    tavlo::HashCombiner combiner;
    // The index goes in first, so the hash also depends on which kind the item holds.
    combiner.add(item.value.index());
    if (const auto* chain = std::get_if<tavlo::TransformChain>(&item.value))
        return combiner.add(*chain).value();
    const auto& descriptor = std::get<tavlo::TransformDescriptor>(item.value);
    return combiner.add(descriptor.id).add(descriptor.group).add(descriptor.isLossless).value();
}
