/*
 * Wraps one prepared statement: arguments are bound, step() moves from row to row, and the column
 * readers take values from the current row. Readers go through resolve(), which turns a name or
 * number into a checked index, and then look at the stored type, so a value of the wrong storage
 * class throws, save for numbers that convert. hasRow_ tracks whether there is a row to read. The
 * handle has one owner at a time, whose destructor gives it back to its cache or finalizes it.
 */
#include "Platform/Database/Statement.h"

#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/StatementCache.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <utility>

namespace tavlo {
namespace {

// Folds only the letters A to Z, byte by byte: "ID" equals "id", while the bytes of accented
// letters must match exactly.
bool equalIgnoringASCIICase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t index = 0; index < left.size(); ++index) {
        auto lower = [](char character) {
            return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
        };
        if (lower(left[index]) != lower(right[index]))
            return false;
    }
    return true;
}

const char* nameOf(DatabaseValueType type)
{
    switch (type) {
    case DatabaseValueType::null:
        return "NULL";
    case DatabaseValueType::integer:
        return "an integer";
    case DatabaseValueType::real:
        return "a real number";
    case DatabaseValueType::text:
        return "text";
    case DatabaseValueType::blob:
        return "a blob";
    }
    return "an unknown value";
}

// SQLite binds a null data pointer as NULL; empty text and empty blobs must stay empty values.
const char emptyData[1] = {};

} // namespace

// Takes over the handle. A null home means that no cache wants it back, so the destructor
// finalizes it.
Statement::Statement(sqlite3_stmt* handle, StatementCache* home) : handle_(handle), home_(home)
{
    assert(handle_ != nullptr);
}

// The source is left with a null handle, which its destructor takes as nothing to release.
Statement::Statement(Statement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), home_(other.home_), hasRow_(std::exchange(other.hasRow_, false))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The temporary takes the handle held so far and releases it at the end of this block, to
        // the home it came from. Without it, the assignments below would leak that handle.
        Statement released(std::move(*this));
        handle_ = std::exchange(other.handle_, nullptr);
        home_ = other.home_;
        hasRow_ = std::exchange(other.hasRow_, false);
    }
    return *this;
}

Statement::~Statement()
{
    if (handle_ == nullptr)
        return;
    if (home_ != nullptr)
        home_->giveBack(handle_);
    else
        sqlite3_finalize(handle_);
}

std::string_view Statement::sql() const
{
    const char* text = sqlite3_sql(handle_);
    return text != nullptr ? std::string_view(text) : std::string_view();
}

bool Statement::step()
{
    const int code = sqlite3_step(handle_);
    hasRow_ = code == SQLITE_ROW;
    if (code == SQLITE_ROW || code == SQLITE_DONE)
        return hasRow_;
    // The error is built before the reset, while the connection still holds the message of this
    // failure. The reset then ends the failed run, so the statement can be bound and stepped
    // again.
    const DatabaseError error = DatabaseError::fromConnection(sqlite3_db_handle(handle_), code, sql());
    sqlite3_reset(handle_);
    throw error;
}

void Statement::run()
{
    // Any rows are stepped over unread; a failure leaves the loop as step()'s exception.
    while (step()) { }
}

void Statement::reset()
{
    hasRow_ = false;
    // The result is ignored because sqlite3_reset only repeats the error of the last step, which
    // step() has already thrown. Bound arguments survive a reset.
    sqlite3_reset(handle_);
}

void Statement::clearArguments()
{
    // The reset comes first because SQLite refuses new bindings while a statement is in the middle
    // of a run. Afterwards every parameter reads as NULL.
    reset();
    sqlite3_clear_bindings(handle_);
}

void Statement::checkBindIndex(int index) const
{
    // Parameters count from 1. An index past the last one can't equal the count, so the call below
    // is certain to throw: binding argument 3 of a statement with two reports "takes 2 arguments
    // but more were given".
    if (index > sqlite3_bind_parameter_count(handle_))
        checkArgumentCount(index);
}

void Statement::checkArgumentCount(int given) const
{
    const int expected = sqlite3_bind_parameter_count(handle_);
    if (given == expected)
        return;
    // Too many is reported as "more" rather than a number, since checkBindIndex passes the index
    // it stopped at, not the full count given.
    throw DatabaseError(SQLITE_RANGE,
                        "The statement takes " + std::to_string(expected) + " arguments but "
                            + (given > expected ? "more" : std::to_string(given)) + " were given",
                        std::string(sql()));
}

void Statement::throwArgumentOutOfRange(int index) const
{
    throw DatabaseError(SQLITE_RANGE, "Argument " + std::to_string(index) + " is larger than the largest 64-bit signed integer",
                        std::string(sql()));
}

void Statement::bindValue(int index, const DatabaseValue& value)
{
    // typeOf comes from the variant's own index, so each std::get below asks for the alternative
    // that is held.
    switch (typeOf(value)) {
    case DatabaseValueType::null:
        return bindNull(index);
    case DatabaseValueType::integer:
        return bindInt64(index, std::get<std::int64_t>(value));
    case DatabaseValueType::real:
        return bindReal(index, std::get<double>(value));
    case DatabaseValueType::text:
        return bindText(index, std::get<std::string>(value));
    case DatabaseValueType::blob:
        return bindBlob(index, std::get<std::vector<std::uint8_t>>(value));
    }
}

void Statement::bindNull(int index)
{
    checkBindIndex(index);
    sqlite3_bind_null(handle_, index);
}

void Statement::bindInt64(int index, std::int64_t value)
{
    checkBindIndex(index);
    sqlite3_bind_int64(handle_, index, value);
}

void Statement::bindReal(int index, double value)
{
    checkBindIndex(index);
    sqlite3_bind_double(handle_, index, value);
}

void Statement::bindText(int index, std::string_view value)
{
    checkBindIndex(index);
    const char* data = value.empty() ? emptyData : value.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's view may end
    // right after it. The size is passed along, so the text needs no terminating zero.
    const int code = sqlite3_bind_text64(handle_, index, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK)
        throw DatabaseError::fromConnection(sqlite3_db_handle(handle_), code, sql());
}

void Statement::bindBlob(int index, std::span<const std::uint8_t> value)
{
    checkBindIndex(index);
    const void* data = value.empty() ? static_cast<const void*>(emptyData) : value.data();
    const int code = sqlite3_bind_blob64(handle_, index, data, value.size(), SQLITE_TRANSIENT);
    if (code != SQLITE_OK)
        throw DatabaseError::fromConnection(sqlite3_db_handle(handle_), code, sql());
}

int Statement::columnCount() const
{
    return sqlite3_column_count(handle_);
}

std::string_view Statement::columnName(int index) const
{
    const char* name = sqlite3_column_name(handle_, index);
    return name != nullptr ? std::string_view(name) : std::string_view();
}

int Statement::columnIndex(std::string_view name) const
{
    const int count = columnCount();
    // The first match wins when several columns share a name, so later ones can be reached by
    // index only.
    for (int index = 0; index < count; ++index) {
        if (equalIgnoringASCIICase(columnName(index), name))
            return index;
    }
    throw DatabaseError(SQLITE_RANGE, "The result has no column named '" + std::string(name) + "'", std::string(sql()));
}

// Every column reader comes through here. Columns count from 0, unlike arguments, so a result of
// three columns accepts 0 to 2. The assert is gone in builds with NDEBUG, where calling step()
// first is up to the caller alone.
int Statement::resolve(Column column) const
{
    assert(hasRow_ && "columns are read only while step() has a row");
    if (column.isNamed())
        return columnIndex(column.name());
    if (column.index() < 0 || column.index() >= columnCount())
        throw DatabaseError(SQLITE_RANGE,
                            "The result has " + std::to_string(columnCount()) + " columns; there is no column "
                                + std::to_string(column.index()),
                            std::string(sql()));
    return column.index();
}

DatabaseValueType Statement::columnType(Column column) const
{
    return databaseValueType(sqlite3_column_type(handle_, resolve(column)));
}

bool Statement::isNull(Column column) const
{
    return columnType(column) == DatabaseValueType::null;
}

// Checks the type before any value is read, as SQLite's column functions would otherwise convert
// silently, turning the text "abc" into the integer 0. The index is returned so that callers look
// a name up once.
int Statement::require(Column column, DatabaseValueType wanted, const char* wantedName) const
{
    const int index = resolve(column);
    const DatabaseValueType held = columnType(index);
    if (held == wanted)
        return index;
    throw DatabaseError(SQLITE_MISMATCH,
                        "Column '" + std::string(columnName(index)) + "' holds " + nameOf(held) + " where " + wantedName + " is required",
                        std::string(sql()));
}

std::int64_t Statement::int64(Column column) const
{
    const int index = resolve(column);
    if (columnType(index) == DatabaseValueType::real) {
        // A whole number stored as REAL (an aggregate that overflowed, a computed value) still reads.
        const double value = sqlite3_column_double(handle_, index);
        // The upper bound is 2^63, one more than the largest int64, hence the strict comparison;
        // the lower bound, -2^63, fits exactly. 3.0 reads as 3, while 2.5 falls through to
        // require(), which throws.
        if (value == std::trunc(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0)
            return static_cast<std::int64_t>(value);
    }
    return sqlite3_column_int64(handle_, require(index, DatabaseValueType::integer, "an integer"));
}

// Only NULL gives nullopt; a value of another wrong type still throws, here and in the other
// optional readers.
std::optional<std::int64_t> Statement::optionalInt64(Column column) const
{
    if (isNull(column))
        return std::nullopt;
    return int64(column);
}

double Statement::real(Column column) const
{
    const int index = resolve(column);
    // Integers are accepted as reals, but beyond 2^53 they may round: 9007199254740993 reads as
    // 9007199254740992.
    if (columnType(index) == DatabaseValueType::integer)
        return static_cast<double>(sqlite3_column_int64(handle_, index));
    return sqlite3_column_double(handle_, require(index, DatabaseValueType::real, "a real number"));
}

std::optional<double> Statement::optionalReal(Column column) const
{
    if (isNull(column))
        return std::nullopt;
    return real(column);
}

std::string Statement::text(Column column) const
{
    const int index = require(column, DatabaseValueType::text, "text");
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(handle_, index));
    // Asked for after sqlite3_column_text, so that the size is that of the UTF-8 form just
    // returned. Using it keeps zero bytes inside the text.
    const int size = sqlite3_column_bytes(handle_, index);
    return data != nullptr ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::optional<std::string> Statement::optionalText(Column column) const
{
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

std::vector<std::uint8_t> Statement::blob(Column column) const
{
    const int index = require(column, DatabaseValueType::blob, "a blob");
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(handle_, index));
    const int size = sqlite3_column_bytes(handle_, index);
    // SQLite returns a null pointer for a blob of no bytes, which becomes an empty vector here.
    return data != nullptr ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>();
}

std::optional<std::vector<std::uint8_t>> Statement::optionalBlob(Column column) const
{
    // Keeps NULL apart from an empty blob: the first gives nullopt, the second an empty vector.
    if (isNull(column))
        return std::nullopt;
    return blob(column);
}

} // namespace tavlo
