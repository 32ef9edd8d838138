/*
 * Turns a drag's clip list into compact JSON or newline-separated UUID text and reads the JSON
 * form back; encoded and decoded must agree on the key "clips".
 */
#include "TavloPanelUI/Drag/ClipDragReference.h"

#include "TavloDomain/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tavlo {

std::string ClipDragReference::encoded() const
{
    nlohmann::json json;
    JSONObjectWriter writer(json);
    writer.required("clips", clips);
    return json.dump();
}

std::optional<ClipDragReference> ClipDragReference::decoded(std::string_view data)
{
    try {
        const nlohmann::json json = parseJSONText(data);
        JSONObjectReader reader(json);
        return ClipDragReference{reader.required<std::vector<ClipID>>("clips")};
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

std::string ClipDragReference::idLines() const
{
    std::string lines;
    for (const ClipID& clip : clips) {
        // The separator goes before each identifier but the first, so one clip gives no newline
        // and no clips give an empty string.
        if (!lines.empty())
            lines += '\n';
        lines += clip.uuid().uuidString();
    }
    return lines;
}

} // namespace tavlo
