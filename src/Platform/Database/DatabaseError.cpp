#include "Platform/Database/DatabaseError.h"

#include <sqlite3.h>

namespace tavlo {

DatabaseError::DatabaseError(int extendedCode, std::string message, std::string sql)
    : extendedCode_(extendedCode), message_(std::move(message)), sql_(std::move(sql))
{
    description_ = descriptionWithoutSQL();
    if (!sql_.empty())
        description_ += " in: " + sql_;
}

std::string DatabaseError::descriptionWithoutSQL() const
{
    return message_ + " (SQLite error " + std::to_string(extendedCode_) + ": " + sqlite3_errstr(extendedCode_) + ")";
}

bool DatabaseError::isCorruption() const noexcept
{
    return primaryCode() == SQLITE_CORRUPT || primaryCode() == SQLITE_NOTADB;
}

bool DatabaseError::isCorruption(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseError& error) {
        return error.isCorruption();
    } catch (...) {
        return false;
    }
}

DatabaseError DatabaseError::fromConnection(sqlite3* connection, int code, std::string_view sql)
{
    // The connection's last error describes this failure only when it is of the same kind; a
    // call that fails without touching the connection's error state keeps SQLite's generic text.
    if (connection != nullptr && (sqlite3_extended_errcode(connection) & 0xff) == (code & 0xff))
        return DatabaseError(sqlite3_extended_errcode(connection), sqlite3_errmsg(connection), std::string(sql));
    return DatabaseError(code, sqlite3_errstr(code), std::string(sql));
}

} // namespace tavlo
