// The JSON form shared by the UUID identifiers.
#include "TavloDomain/Identifier.h"

#include <nlohmann/json.hpp>

namespace tavlo::jsoncoding {

void encodeIdentifier(nlohmann::json& target, const UUID& uuid)
{
    JSONObjectWriter(target).required("uuid", uuid.uuidString());
}

UUID decodeIdentifier(const nlohmann::json& json)
{
    auto text = JSONObjectReader(json).required<std::string>("uuid");
    auto uuid = UUID::parse(text);
    if (!uuid)
        throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted,
                                "\"" + text + "\" is not a UUID of the form XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX.", "uuid");
    return *uuid;
}

} // namespace tavlo::jsoncoding
