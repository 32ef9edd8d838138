// The error every operation of the database layer throws.
//
// It carries SQLite's extended result code (SQLITE_CONSTRAINT_UNIQUE, SQLITE_BUSY_SNAPSHOT, ...),
// SQLite's message and the SQL that failed, so that a caller can tell a constraint violation from
// a busy database and a log line names the statement. Errors that the layer itself detects (a
// wrong number of arguments, a NULL where a value is required) use the closest SQLite code.
#pragma once

#include <exception>
#include <string>
#include <string_view>

struct sqlite3;

namespace tavlo {

class DatabaseError final : public std::exception {
public:
    DatabaseError(int extendedCode, std::string message, std::string sql = {});

    // The error SQLite reports on the connection for a call that returned `code`.
    static DatabaseError fromConnection(sqlite3* connection, int code, std::string_view sql = {});

    int extendedCode() const noexcept { return extendedCode_; }
    // The primary result code (SQLITE_CONSTRAINT for SQLITE_CONSTRAINT_UNIQUE).
    int primaryCode() const noexcept { return extendedCode_ & 0xff; }
    const std::string& message() const noexcept { return message_; }
    const std::string& sql() const noexcept { return sql_; }

    // The message and the code, with the statement (for the log) in what().
    const char* what() const noexcept override { return description_.c_str(); }
    // What may be shown to a user: the message and the code, never the statement.
    std::string descriptionWithoutSQL() const;
    // The file is damaged or is not a database at all (SQLITE_CORRUPT, SQLITE_NOTADB).
    bool isCorruption() const noexcept;
    // The failure is a DatabaseError of corruption; any other failure is not.
    static bool isCorruption(const std::exception_ptr& failure);

private:
    int extendedCode_;
    std::string message_;
    std::string sql_;
    std::string description_;
};

} // namespace tavlo
