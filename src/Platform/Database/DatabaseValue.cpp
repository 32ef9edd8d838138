// Mapping SQLite's datatype codes to storage classes.
#include "Platform/Database/DatabaseValue.h"

#include <sqlite3.h>

namespace tavlo {

DatabaseValueType databaseValueType(int sqliteDatatype)
{
    switch (sqliteDatatype) {
    case SQLITE_INTEGER:
        return DatabaseValueType::integer;
    case SQLITE_FLOAT:
        return DatabaseValueType::real;
    case SQLITE_TEXT:
        return DatabaseValueType::text;
    case SQLITE_BLOB:
        return DatabaseValueType::blob;
    // SQLITE_NULL ends up here, and so does any code that is none of the four above, so every int
    // gets an answer and nothing throws.
    default:
        return DatabaseValueType::null;
    }
}

} // namespace tavlo
