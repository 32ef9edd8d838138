/*
 * Answers questions about a drag's types by exact name and fetches bytes through the reader given
 * at construction. The type list guards that reader: a name not in the list is never passed to it.
 */
#include "Platform/UI/DragDrop/DropInfo.h"

#include <algorithm>
#include <cctype>

namespace tavlo::ui {
namespace {

// Wraps bytes already at hand as a task, the form a provider's loader must return.
Task<std::optional<std::string>> ready(std::optional<std::string> bytes)
{
    co_return bytes;
}

} // namespace

bool DropInfo::isPrivateType(std::string_view type)
{
    if (type.size() < privateTypePrefix.size())
        return false;
    // Only the offered name is lowered, so the prefix constant must stay lower case to match. The
    // cast matters because tolower is undefined for negative char values.
    return std::ranges::equal(type.substr(0, privateTypePrefix.size()), privateTypePrefix,
                              [](char left, char right) { return std::tolower(static_cast<unsigned char>(left)) == right; });
}

bool DropInfo::hasItemsConforming(std::string_view type) const
{
    return std::ranges::find(types_, type) != types_.end();
}

bool DropInfo::hasItemsConforming(const std::vector<std::string>& types) const
{
    return std::ranges::any_of(types, [&](const std::string& type) { return hasItemsConforming(std::string_view(type)); });
}

std::optional<std::string> DropInfo::data(const std::string& type) const
{
    if (!hasItemsConforming(std::string_view(type)) || !read_)
        return std::nullopt;
    return read_(type);
}

// Keeps the order of the request: asking for a, b, c of a drag that carries c and a gives one
// provider with a, then c.
std::vector<ItemProvider> DropInfo::itemProviders(const std::vector<std::string>& types) const
{
    ItemProvider provider;
    for (const std::string& type : types) {
        if (!hasItemsConforming(std::string_view(type)))
            continue;
        // Read at once: the drag's data is gone once the drop has been handled.
        provider.registerRepresentation(type, ItemProvider::Visibility::ownProcess, [bytes = data(type)] { return ready(bytes); });
    }
    // A provider with nothing in it is dropped, so an empty result means that no requested type
    // was carried.
    if (provider.representations().empty())
        return {};
    return {std::move(provider)};
}

} // namespace tavlo::ui
