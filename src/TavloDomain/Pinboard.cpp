// The JSON form of pinboards.
#include "TavloDomain/Pinboard.h"

#include <nlohmann/json.hpp>

namespace tavlo {

void to_json(nlohmann::json& json, const Pinboard& pinboard)
{
    JSONObjectWriter writer(json);
    writer.required("id", pinboard.id);
    writer.required("name", pinboard.name);
    writer.optional("colorToken", pinboard.colorToken);
    writer.optional("symbolName", pinboard.symbolName);
    writer.required("sortOrder", pinboard.sortOrder);
    writer.optional("rule", pinboard.rule);
    writer.required("sort", pinboard.sort);
}

Pinboard from_json(const nlohmann::json& json, JSONTag<Pinboard>)
{
    JSONObjectReader reader(json);
    return Pinboard{
        .id = reader.required<PinboardID>("id"),
        .name = reader.required<std::string>("name"),
        .colorToken = reader.optional<std::string>("colorToken"),
        .symbolName = reader.optional<std::string>("symbolName"),
        .sortOrder = reader.required<double>("sortOrder"),
        .rule = reader.optional<SmartRule>("rule"),
        .sort = reader.required<PinboardSort>("sort"),
    };
}

} // namespace tavlo
