// The snippet record's JSON form.
#include "TavloArchive/SnippetRecord.h"

#include "TavloArchive/ArchiveJSON.h"

namespace tavlo {

using namespace archivejson;

// Keys, and whether each is required or optional, have to match `from_json` below, or a written
// snippet does not read back unchanged.
void to_json(nlohmann::json& json, const SnippetRecord& record)
{
    JSONObjectWriter writer(json);
    writeUUID(writer, "id", record.id);
    writer.required("title", record.title);
    writer.required("body", record.body);
    writer.optional("abbreviation", record.abbreviation);
    writer.optional("folder", record.folder);
    writer.required("useCount", record.useCount);
    writer.required("modifiedAt", record.modifiedAt);
    // Pinboards and tags are written as identifiers alone, without names or colours, and nothing
    // here checks that they exist in an organization record.
    writeOptionalUUIDs(writer, "pinboards", record.pinboards);
    writeOptionalUUIDs(writer, "tags", record.tags);
    writer.optional("sortOrder", record.sortOrder);
}

SnippetRecord from_json(const nlohmann::json& json, JSONTag<SnippetRecord>)
{
    const JSONObjectReader reader(json);
    // The initialisers follow the declaration order of the members, as C++ demands. `sortOrder` is
    // optional here, unlike a board's, so a snippet without one is read as having none and not as
    // zero.
    return SnippetRecord{
        .id = readUUID(reader, "id"),
        .title = reader.required<std::string>("title"),
        .body = reader.required<std::string>("body"),
        .abbreviation = reader.optional<std::string>("abbreviation"),
        .folder = reader.optional<std::string>("folder"),
        .useCount = reader.required<std::int64_t>("useCount"),
        .modifiedAt = reader.required<Timestamp>("modifiedAt"),
        .pinboards = readOptionalUUIDs(reader, "pinboards"),
        .tags = readOptionalUUIDs(reader, "tags"),
        .sortOrder = reader.optional<double>("sortOrder"),
    };
}

} // namespace tavlo
