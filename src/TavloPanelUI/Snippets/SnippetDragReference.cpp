#include "TavloPanelUI/Snippets/SnippetDragReference.h"

#include "TavloDomain/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tavlo {
namespace {

Task<std::optional<std::string>> handOver(std::string bytes)
{
    co_return bytes;
}

} // namespace

std::string SnippetDragReference::encoded() const
{
    nlohmann::json json;
    JSONObjectWriter writer(json);
    writer.required("snippet", snippet);
    return json.dump();
}

std::optional<SnippetDragReference> SnippetDragReference::decoded(std::string_view data)
{
    try {
        const nlohmann::json json = parseJSONText(data);
        JSONObjectReader reader(json);
        return SnippetDragReference{reader.required<SnippetID>("snippet")};
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

ui::ItemProvider SnippetDragReference::itemProvider() const
{
    ui::ItemProvider provider;
    provider.registerRepresentation(std::string(typeName), ui::ItemProvider::Visibility::ownProcess,
                                    [bytes = encoded()] { return handOver(bytes); });
    return provider;
}

Task<std::optional<SnippetID>> SnippetDragReference::load(std::vector<ui::ItemProvider> providers)
{
    for (const ui::ItemProvider& provider : providers) {
        if (!provider.hasType(typeName))
            continue;
        const std::optional<std::string> data = co_await provider.load(std::string(typeName));
        if (!data)
            continue;
        if (const std::optional<SnippetDragReference> reference = decoded(*data))
            co_return reference->snippet;
    }
    co_return std::nullopt;
}

} // namespace tavlo
