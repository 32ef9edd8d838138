// The JSON form of key combinations.
#include "TavloDomain/KeyCombo.h"

#include <nlohmann/json.hpp>

namespace tavlo {

void to_json(nlohmann::json& json, const KeyCombo::Modifiers& modifiers)
{
    encodeJSON(json, modifiers.rawValue);
}

KeyCombo::Modifiers from_json(const nlohmann::json& json, JSONTag<KeyCombo::Modifiers>)
{
    return KeyCombo::Modifiers(decodeJSON<std::uint32_t>(json));
}

void to_json(nlohmann::json& json, const KeyCombo& combo)
{
    JSONObjectWriter writer(json);
    writer.required("keyCode", combo.keyCode);
    writer.required("modifiers", combo.modifiers);
}

KeyCombo from_json(const nlohmann::json& json, JSONTag<KeyCombo>)
{
    JSONObjectReader reader(json);
    return KeyCombo{
        .keyCode = reader.required<std::uint32_t>("keyCode"),
        .modifiers = reader.required<KeyCombo::Modifiers>("modifiers"),
    };
}

} // namespace tavlo
