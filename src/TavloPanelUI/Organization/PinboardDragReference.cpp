#include "TavloPanelUI/Organization/PinboardDragReference.h"

#include "TavloDomain/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tavlo {
namespace {

Task<std::optional<std::string>> handOver(std::string bytes)
{
    co_return bytes;
}

} // namespace

std::string PinboardDragReference::encoded() const
{
    nlohmann::json json;
    JSONObjectWriter writer(json);
    writer.required("pinboard", pinboard);
    return json.dump();
}

std::optional<PinboardDragReference> PinboardDragReference::decoded(std::string_view data)
{
    try {
        const nlohmann::json json = parseJSONText(data);
        JSONObjectReader reader(json);
        return PinboardDragReference{reader.required<PinboardID>("pinboard")};
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

ui::ItemProvider PinboardDragReference::itemProvider() const
{
    ui::ItemProvider provider;
    provider.registerRepresentation(std::string(typeName), ui::ItemProvider::Visibility::ownProcess,
                                    [bytes = encoded()] { return handOver(bytes); });
    return provider;
}

} // namespace tavlo
