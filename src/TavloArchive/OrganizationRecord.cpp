// The organization record's JSON form and its making from pinboards and tags.
#include "TavloArchive/OrganizationRecord.h"

#include "TavloArchive/ArchiveJSON.h"

namespace tavlo {

using namespace archivejson;

OrganizationRecord::Board OrganizationRecord::Board::from(const Pinboard& pinboard)
{
    // The values are matched to the members by position. `colorToken` and `symbolName` stand side
    // by side with the same type in the record, so exchanging them would still compile and would
    // swap their contents.
    return Board{pinboard.id.uuid(), pinboard.name, pinboard.colorToken, pinboard.symbolName, pinboard.sortOrder, pinboard.rule};
}

OrganizationRecord::TagRecord OrganizationRecord::TagRecord::from(const Tag& tag)
{
    return TagRecord{tag.id.uuid(), tag.name, tag.colorToken};
}

// The key texts, and the choice of `required` or `optional` for each, have to agree with
// `from_json` below. A change on one side alone means a written board no longer reads back as it
// was.
void to_json(nlohmann::json& json, const OrganizationRecord::Board& board)
{
    JSONObjectWriter writer(json);
    writeUUID(writer, "id", board.id);
    writer.required("name", board.name);
    writer.optional("colorToken", board.colorToken);
    writer.optional("symbolName", board.symbolName);
    writer.required("sortOrder", board.sortOrder);
    writer.optional("rule", board.rule);
}

// The unnamed tag carries no data. It selects the overload, since C++ cannot overload on the
// return type alone and the readers otherwise take the same argument.
OrganizationRecord::Board from_json(const nlohmann::json& json, JSONTag<OrganizationRecord::Board>)
{
    const JSONObjectReader reader(json);
    // Designated initialisers must follow the order in which the members are declared, so
    // reordering the struct means reordering this list as well.
    return OrganizationRecord::Board{
        .id = readUUID(reader, "id"),
        .name = reader.required<std::string>("name"),
        .colorToken = reader.optional<std::string>("colorToken"),
        .symbolName = reader.optional<std::string>("symbolName"),
        .sortOrder = reader.required<double>("sortOrder"),
        .rule = reader.optional<SmartRule>("rule"),
    };
}

void to_json(nlohmann::json& json, const OrganizationRecord::TagRecord& tag)
{
    JSONObjectWriter writer(json);
    writeUUID(writer, "id", tag.id);
    writer.required("name", tag.name);
    writer.optional("colorToken", tag.colorToken);
}

// Has the same three keys as the writer above; `colorToken` alone is read as optional, so a tag
// without a colour keeps an empty value.
OrganizationRecord::TagRecord from_json(const nlohmann::json& json, JSONTag<OrganizationRecord::TagRecord>)
{
    const JSONObjectReader reader(json);
    return OrganizationRecord::TagRecord{
        .id = readUUID(reader, "id"),
        .name = reader.required<std::string>("name"),
        .colorToken = reader.optional<std::string>("colorToken"),
    };
}

// Boards and tags are two separate lists in one object, and neither refers to the other.
void to_json(nlohmann::json& json, const OrganizationRecord& record)
{
    JSONObjectWriter writer(json);
    writer.required("pinboards", record.pinboards);
    writer.required("tags", record.tags);
}

OrganizationRecord from_json(const nlohmann::json& json, JSONTag<OrganizationRecord>)
{
    const JSONObjectReader reader(json);
    return OrganizationRecord{
        .pinboards = reader.required<std::vector<OrganizationRecord::Board>>("pinboards"),
        .tags = reader.required<std::vector<OrganizationRecord::TagRecord>>("tags"),
    };
}

} // namespace tavlo
