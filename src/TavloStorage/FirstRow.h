// Look-ups that answer at most one row: "SELECT id FROM tag WHERE uuid = ? AND deleted_at IS NULL".
// The statement is finished before the value is returned, so the caller can write to the table it
// just read.
#pragma once

#include "Platform/Database/Connection.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavlo {

// The integer in the first column of the first row; none when the statement answers no row.
template <typename... Arguments>
std::optional<std::int64_t> firstInt64(Connection& connection, std::string_view sql, const Arguments&... arguments)
{
    Statement statement = connection.query(sql, arguments...);
    if (!statement.step())
        return std::nullopt;
    return statement.int64(0);
}

} // namespace tavlo
