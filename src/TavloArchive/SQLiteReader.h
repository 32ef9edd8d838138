// A small read-only access layer over SQLite for one purpose: reading another application's
// database file for the import of its history. It is not the library's database layer and shares
// nothing with it: it opens a foreign file read-only, runs a few ad-hoc statements with positional
// arguments, hands back rows as maps from column name to a tagged value, and tells which columns a
// table has. It writes nothing and keeps no statement between calls.
//
// The file is outside input, so the connection is guarded once it is open: defensive mode on,
// schema contents untrusted (a view or trigger of the file may call no function with side
// effects), no string or blob longer than `Bounds::valueLength`, and a progress handler that
// interrupts any call running longer than `Bounds::statementTime` (a view over a recursive query
// that never ends stops there). Otherwise a genuine file reads exactly as plain SQLite reads it:
// the read-only flag alone, no URI file name, no PRAGMA, no busy handler.
//
// Copies of a reader share its connection, which closes when the last copy goes. A reader is used
// by one thread at a time (the import's cursor makes every call on its own serial executor).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace tavlo {

class SQLiteReader {
public:
    // A value as SQLite stores it: integer, real, text, blob or null, in this order.
    struct Value {
        struct Null {
            bool operator==(const Null&) const = default;
        };
        using Bytes = std::vector<std::uint8_t>;

        std::variant<std::int64_t, double, std::string, Bytes, Null> content = Null{};

        // An integer as it is; a real truncated toward zero when it fits 64 bits; a text that is
        // wholly a decimal integer ("+" or "-", then digits) within 64 bits. Nothing otherwise.
        std::optional<std::int64_t> int64Value() const;
        // An integer or a real; a text that strtod reads whole in the C locale and that does not
        // start with white space or NUL (so "nan" reads as a NaN, " 1" as nothing).
        std::optional<double> doubleValue() const;
        // The decimal digits of an integer; a text as it is; a blob that is well-formed UTF-8.
        std::optional<std::string> stringValue() const;

        bool operator==(const Value&) const = default;
    };

    // A row: column name, as SQLite reports it, to value; of two columns of one name the later wins.
    using Row = std::unordered_map<std::string, Value>;

    // The primary SQLite result code of the call that failed (0 where SQLite reported success but
    // gave no connection or no statement). No message: the caller decides what a failure means.
    class Failure : public std::exception {
    public:
        explicit Failure(int code);
        int code() const { return code_; }
        const char* what() const noexcept override { return message_.c_str(); }

    private:
        int code_;
        std::string message_;
    };

    struct Bounds {
        // The longest text or blob SQLite builds, in bytes; a longer one fails its statement.
        std::size_t valueLength = std::size_t{256} << 20;
        // The longest one call (compiling and stepping one statement) may run.
        std::chrono::milliseconds statementTime = std::chrono::seconds(10);
    };

    // Opens the file read-only. Failure with the code of the opening; a file that is not a
    // database opens and fails at its first statement (SQLITE_NOTADB).
    SQLiteReader(const std::filesystem::path& file, Bounds bounds);
    explicit SQLiteReader(const std::filesystem::path& file);

    // Every row of the statement, in order. `arguments` bind to "?" parameters from 1; a text
    // binds up to its first NUL. Failure when compiling fails (code 0 for text that holds no
    // statement) or a step ends with anything but a row or done; no rows then.
    std::vector<Row> rows(const std::string& sql, const std::vector<Value>& arguments) const;

    // The same statement stepped one row at a time: `visit` gets each row as it comes (free to
    // move its values out) and returns whether to go on; stopping early is no failure. A text or
    // blob longer than `valueLimit` bytes is not copied and reads as null. Only one row is held at
    // a time.
    void eachRow(const std::string& sql, const std::vector<Value>& arguments, std::size_t valueLimit,
                 const std::function<bool(Row&)>& visit) const;

    // The names of the table's columns; empty for a table that does not exist.
    std::set<std::string> columns(const std::string& table) const;

    // The open connection and the deadline of the running call; defined with the reader's code.
    struct Connection;

private:
    std::shared_ptr<Connection> connection_;
};

} // namespace tavlo
