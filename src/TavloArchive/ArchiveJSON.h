// The coding rules of an archive package on top of the JSON toolkit's (TavloDomain/JSONCoding.h):
// identifier fields hold the bare UUID text (not the domain identifier's {"uuid": ...} object),
// and every file and line is compact UTF-8 JSON with sorted keys and unescaped slashes, which is
// what formatJSONText writes. Private to the archive module.
#pragma once

#include "TavloDomain/JSONCoding.h"
#include "TavloSupport/UUID.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavlo::archivejson {

void writeUUID(JSONObjectWriter& writer, std::string_view key, const UUID& uuid);
void writeOptionalUUID(JSONObjectWriter& writer, std::string_view key, const std::optional<UUID>& uuid);
void writeOptionalUUIDs(JSONObjectWriter& writer, std::string_view key, const std::optional<std::vector<UUID>>& uuids);

// A text that is not a UUID fails as the toolkit's decoders fail (dataCorrupted, under the key).
UUID readUUID(const JSONObjectReader& reader, std::string_view key);
std::optional<UUID> readOptionalUUID(const JSONObjectReader& reader, std::string_view key);
std::optional<std::vector<UUID>> readOptionalUUIDs(const JSONObjectReader& reader, std::string_view key);

// Whether the text is JSON whose top level is an object (nested at most maximumJSONDepth deep).
bool holdsJSONObject(std::string_view text);

// The record as one compact JSON text.
template <typename Record> std::string encode(const Record& record)
{
    nlohmann::json json;
    encodeJSON(json, record);
    return formatJSONText(json);
}

// The record a JSON text holds; JSONDecodingError when it does not.
template <typename Record> Record decode(std::string_view text)
{
    return decodeJSON<Record>(parseJSONText(text));
}

} // namespace tavlo::archivejson
