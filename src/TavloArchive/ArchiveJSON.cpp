// Identifier fields as bare UUID texts.
#include "TavloArchive/ArchiveJSON.h"

namespace tavlo::archivejson {

namespace {

// One error for single fields and lists alike; the callers add where in the document it happened.
JSONDecodingError invalidUUID()
{
    return JSONDecodingError(JSONDecodingError::Kind::dataCorrupted, "Attempted to decode UUID from invalid UUID string.");
}

UUID parsedUUID(const std::string& text, std::string_view key)
{
    if (std::optional<UUID> uuid = UUID::parse(text))
        return *uuid;
    throw invalidUUID().underKey(key);
}

} // namespace

// A parse failure is an answer here, not an error. The text [1] parses but gives false, as its top
// level is an array.
bool holdsJSONObject(std::string_view text)
{
    try {
        return parseJSONText(text).is_object();
    } catch (const JSONDecodingError&) {
        return false;
    }
}

void writeUUID(JSONObjectWriter& writer, std::string_view key, const UUID& uuid)
{
    writer.required(key, uuid.uuidString());
}

// No value means no key at all, not a null.
void writeOptionalUUID(JSONObjectWriter& writer, std::string_view key, const std::optional<UUID>& uuid)
{
    if (uuid)
        writeUUID(writer, key, *uuid);
}

// An absent list writes no key, while an empty one writes [], so the difference survives a round
// trip through readOptionalUUIDs.
void writeOptionalUUIDs(JSONObjectWriter& writer, std::string_view key, const std::optional<std::vector<UUID>>& uuids)
{
    if (!uuids)
        return;
    std::vector<std::string> texts;
    texts.reserve(uuids->size());
    for (const UUID& uuid : *uuids)
        texts.push_back(uuid.uuidString());
    writer.required(key, texts);
}

UUID readUUID(const JSONObjectReader& reader, std::string_view key)
{
    return parsedUUID(reader.required<std::string>(key), key);
}

std::optional<UUID> readOptionalUUID(const JSONObjectReader& reader, std::string_view key)
{
    const std::optional<std::string> text = reader.optional<std::string>(key);
    if (!text)
        return std::nullopt;
    // A text that is present but malformed throws; it is not taken for an absent value.
    return parsedUUID(*text, key);
}

std::optional<std::vector<UUID>> readOptionalUUIDs(const JSONObjectReader& reader, std::string_view key)
{
    const std::optional<std::vector<std::string>> texts = reader.optional<std::vector<std::string>>(key);
    if (!texts)
        return std::nullopt;
    std::vector<UUID> uuids;
    uuids.reserve(texts->size());
    // Goes by index so that the error can name the entry. One bad entry fails the whole list.
    for (std::size_t index = 0; index < texts->size(); ++index) {
        std::optional<UUID> uuid = UUID::parse((*texts)[index]);
        // The path is built from the inside out: the index first, then the key that holds the
        // list, so a bad third entry is reported as index 2 under that key.
        if (!uuid)
            throw invalidUUID().atIndex(index).underKey(key);
        uuids.push_back(*uuid);
    }
    return uuids;
}

} // namespace tavlo::archivejson
