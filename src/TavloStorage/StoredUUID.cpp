// Decoding UUID columns from a blob of 16 bytes or from the UUID's text, and the blob as an argument.
#include "TavloStorage/StoredUUID.h"

#include "Platform/Database/DatabaseError.h"

#include <sqlite3.h>

#include <string>

namespace tavlo::StoredUUID {

UUID read(const Statement& row, Column column)
{
    std::optional<UUID> uuid;
    // The type is asked of the value in this row, as SQLite columns may mix types. NULL and
    // numbers leave uuid empty and so end in the same error as bytes or text that give no UUID.
    switch (row.columnType(column)) {
    case DatabaseValueType::blob:
        uuid = UUID::fromBytes(row.blob(column));
        break;
    case DatabaseValueType::text:
        uuid = UUID::parse(row.text(column));
        break;
    default:
        break;
    }
    if (uuid)
        return *uuid;
    // A column given by index has its name looked up in the row, so the message can name it either
    // way.
    std::string name(column.isNamed() ? column.name() : row.columnName(column.index()));
    throw DatabaseError(SQLITE_MISMATCH, "The column \"" + name + "\" holds no UUID (16 bytes or its text)", std::string(row.sql()));
}

std::optional<UUID> readOptional(const Statement& row, Column column)
{
    // Must come before read, which throws on NULL.
    if (row.isNull(column))
        return std::nullopt;
    return read(row, column);
}

DatabaseValue argument(const UUID& uuid)
{
    const UUID::Bytes& bytes = uuid.bytes();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace tavlo::StoredUUID
