// The values that travel between C++ and SQLite: statement arguments, function results.
//
// Values only ever reach SQL as bound arguments; nothing in this layer writes a value into SQL
// text. A list of arguments built at run time (a predicate's arguments, an IN list) is a
// StatementArguments and binds as consecutive positional arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

// The five storage classes of SQLite, in the order of DatabaseValue's alternatives.
enum class DatabaseValueType { null, integer, real, text, blob };

using DatabaseValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, std::vector<std::uint8_t>>;

using StatementArguments = std::vector<DatabaseValue>;

inline DatabaseValueType typeOf(const DatabaseValue& value)
{
    return static_cast<DatabaseValueType>(value.index());
}

// The storage class of one of SQLite's datatype codes (SQLITE_INTEGER, ..., SQLITE_NULL), as
// sqlite3_column_type and sqlite3_value_type answer them.
DatabaseValueType databaseValueType(int sqliteDatatype);

} // namespace tavlo
