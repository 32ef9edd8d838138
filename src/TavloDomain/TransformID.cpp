// The JSON form of TransformID: the bare string.
#include "TavloDomain/TransformID.h"

#include <nlohmann/json.hpp>

namespace tavlo {

void to_json(nlohmann::json& json, const TransformID& identifier)
{
    encodeJSON(json, identifier.rawValue);
}

TransformID from_json(const nlohmann::json& json, JSONTag<TransformID>)
{
    return TransformID{decodeJSON<std::string>(json)};
}

} // namespace tavlo
