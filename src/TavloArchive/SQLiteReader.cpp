// Opening a foreign database under guards, running statements and reading their rows.
#include "TavloArchive/SQLiteReader.h"

#include "Platform/Text/UTF8.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

namespace tavlo {

// The connection and the deadline of the call that runs on it, read by the progress handler.
struct SQLiteReader::Connection {
    sqlite3* handle = nullptr;
    std::chrono::milliseconds statementTime{};
    // The largest time point stands for no deadline, as the clock never passes it.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

    // Closing a null handle does nothing, which covers an opening that gave none. SQLite refuses
    // to close a connection with unfinalized statements this way, so each statement has to be gone
    // before the last reader is.
    ~Connection() { sqlite3_close(handle); }
};

namespace {

// SQLite calls the handler every this many virtual machine steps; a clock read is cheap beside them.
constexpr int progressInterval = 1000;

// A nonzero return makes SQLite stop the running statement with SQLITE_INTERRUPT, which the
// callers turn into a Failure. SQLite calls this from C code, so no exception may leave it.
int interruptPastDeadline(void* context) noexcept
{
    const auto* connection = static_cast<const SQLiteReader::Connection*>(context);
    return std::chrono::steady_clock::now() > connection->deadline ? 1 : 0;
}

// The deadline of one call, from its start; the connection has none between calls.
class CallDeadline {
public:
    explicit CallDeadline(SQLiteReader::Connection& connection) : connection_(connection)
    {
        // The steady clock is not moved by changes to the system time. With the default of 10
        // seconds, a call is interrupted at the first check after those 10 seconds have passed.
        connection_.deadline = std::chrono::steady_clock::now() + connection_.statementTime;
    }
    // Clearing in the destructor also covers a call that ends by an exception.
    ~CallDeadline() { connection_.deadline = std::chrono::steady_clock::time_point::max(); }
    // A copy would clear the deadline when it is destroyed, while the call is still running.
    CallDeadline(const CallDeadline&) = delete;
    CallDeadline& operator=(const CallDeadline&) = delete;

private:
    SQLiteReader::Connection& connection_;
};

struct StatementFinalizer {
    // The result code is dropped because a failed step has already reported its error.
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Only the address matters: it is bound with length zero, so the byte is never read.
const std::uint8_t noBytes = 0;

StatementHandle prepare(sqlite3* handle, const std::string& sql, const std::vector<SQLiteReader::Value>& arguments)
{
    sqlite3_stmt* compiled = nullptr;
    // The text is read up to its NUL. With no tail pointer passed, anything after the first
    // statement is ignored.
    const int result = sqlite3_prepare_v2(handle, sql.c_str(), -1, &compiled, nullptr);
    if (result != SQLITE_OK || compiled == nullptr)
        throw SQLiteReader::Failure(result);
    // From here on the handle finalizes the statement on each way out, exceptions included.
    StatementHandle statement(compiled);
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        // SQLite numbers parameters from 1, so the argument at index 0 binds to the first "?".
        const int parameter = static_cast<int>(index + 1);
        // SQLITE_TRANSIENT makes SQLite take its own copy of text and blobs, so the arguments need
        // not outlive this function.
        std::visit(
            [&](const auto& value) {
                using Kind = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Kind, std::int64_t>)
                    sqlite3_bind_int64(compiled, parameter, value);
                else if constexpr (std::is_same_v<Kind, double>)
                    sqlite3_bind_double(compiled, parameter, value);
                else if constexpr (std::is_same_v<Kind, std::string>)
                    sqlite3_bind_text(compiled, parameter, value.c_str(), -1, SQLITE_TRANSIENT);
                else if constexpr (std::is_same_v<Kind, SQLiteReader::Value::Bytes>)
                    // A null pointer would bind null; an empty buffer binds a zero-length blob.
                    sqlite3_bind_blob(compiled, parameter, value.empty() ? &noBytes : value.data(), static_cast<int>(value.size()),
                                      SQLITE_TRANSIENT);
                else
                    sqlite3_bind_null(compiled, parameter);
            },
            arguments[index].content);
    }
    return statement;
}

// The value of one column of the current row. Text and blobs beyond `valueLimit` bytes are not
// copied and read as null. A column without a text pointer (SQLite out of memory) fails the call.
SQLiteReader::Value columnValue(sqlite3_stmt* statement, int column, std::size_t valueLimit)
{
    // The type has to be asked before the value is fetched, because fetching may convert the
    // column and leave its type undefined.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return {static_cast<std::int64_t>(sqlite3_column_int64(statement, column))};
    case SQLITE_FLOAT:
        return {sqlite3_column_double(statement, column)};
    case SQLITE_TEXT: {
        // Text is fetched before its length: the fetch converts a UTF-16 database's text to UTF-8,
        // and the byte count then refers to the converted form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (text == nullptr)
            throw SQLiteReader::Failure(SQLITE_NOMEM);
        if (static_cast<std::size_t>(std::max(sqlite3_column_bytes(statement, column), 0)) > valueLimit)
            return {};
        // The view ends at the first NUL, so a stored "ab", NUL, "cd" gives "ab", although the
        // limit above was held against all five bytes.
        return {repairedUTF8(std::string_view(text))};
    }
    case SQLITE_BLOB: {
        const int count = sqlite3_column_bytes(statement, column);
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        // SQLite returns a null pointer for a zero-length blob. It becomes an empty buffer and not
        // null, so the two stay distinct for the reader.
        if (count <= 0 || bytes == nullptr)
            return {SQLiteReader::Value::Bytes()};
        if (static_cast<std::size_t>(count) > valueLimit)
            return {};
        // SQLite's buffer is valid only until the next step or the finalizing, hence the copy.
        return {SQLiteReader::Value::Bytes(bytes, bytes + count)};
    }
    default:
        return {};
    }
}

SQLiteReader::Row currentRow(sqlite3_stmt* statement, std::size_t valueLimit)
{
    SQLiteReader::Row row;
    const int count = sqlite3_column_count(statement);
    for (int column = 0; column < count; ++column) {
        const char* name = sqlite3_column_name(statement, column);
        if (name == nullptr)
            throw SQLiteReader::Failure(SQLITE_NOMEM);
        // For "SELECT 1 AS a, 2 AS a" the row holds a single "a" with the value 2; a plain insert
        // would have kept 1.
        row.insert_or_assign(std::string(name), columnValue(statement, column, valueLimit));
    }
    return row;
}

} // namespace

SQLiteReader::Failure::Failure(int code) : code_(code), message_("SQLite failed with result code " + std::to_string(code))
{
}

SQLiteReader::SQLiteReader(const std::filesystem::path& file, Bounds bounds) : connection_(std::make_shared<Connection>())
{
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    // Stored before the result is checked, because SQLite usually hands out a handle even when
    // opening fails, and it must still be closed. The throw below destroys `connection_`, which
    // does that.
    connection_->handle = handle;
    if (result != SQLITE_OK || handle == nullptr)
        throw Failure(result);
    connection_->statementTime = bounds.statementTime;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // The cap keeps the cast within int. A larger value could turn negative, and SQLite takes a
    // negative limit as a query that changes nothing.
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, static_cast<int>(std::min<std::size_t>(bounds.valueLength, INT_MAX)));
    // The handler gets the shared Connection and not the reader, since its address stays the same
    // when readers are copied or moved.
    sqlite3_progress_handler(handle, progressInterval, interruptPastDeadline, connection_.get());
}

SQLiteReader::SQLiteReader(const std::filesystem::path& file) : SQLiteReader(file, Bounds())
{
}

std::vector<SQLiteReader::Row> SQLiteReader::rows(const std::string& sql, const std::vector<Value>& arguments) const
{
    std::vector<Row> result;
    // With SIZE_MAX no value is dropped for its size here; the connection's own length limit still
    // holds. A Failure leaves through this call, and the rows gathered so far are discarded.
    eachRow(sql, arguments, SIZE_MAX, [&](Row& row) {
        result.push_back(std::move(row));
        return true;
    });
    return result;
}

void SQLiteReader::eachRow(const std::string& sql, const std::vector<Value>& arguments, std::size_t valueLimit,
                           const std::function<bool(Row&)>& visit) const
{
    // Declared before the statement so that compiling counts as well, and so that it is cleared
    // after the statement is finalized. Time spent inside `visit` also counts, as the deadline is
    // not moved between rows.
    const CallDeadline deadline(*connection_);
    const StatementHandle statement = prepare(connection_->handle, sql, arguments);
    for (;;) {
        const int result = sqlite3_step(statement.get());
        if (result == SQLITE_DONE)
            return;
        // A passed deadline (SQLITE_INTERRUPT) and a locked database (SQLITE_BUSY) both end here;
        // no step is retried.
        if (result != SQLITE_ROW)
            throw Failure(result);
        Row row = currentRow(statement.get(), valueLimit);
        if (!visit(row))
            return;
    }
}

std::set<std::string> SQLiteReader::columns(const std::string& table) const
{
    std::set<std::string> names;
    for (const Row& row : rows("SELECT name FROM pragma_table_info(?)", {Value{table}})) {
        const auto name = row.find("name");
        if (name == row.end())
            continue;
        if (std::optional<std::string> text = name->second.stringValue())
            names.insert(std::move(*text));
    }
    return names;
}

} // namespace tavlo
