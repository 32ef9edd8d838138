// A prepared SQLite statement: arguments in, rows out.
//
// Arguments bind by position, one per "?" or "?N" of the SQL (a "?N" used twice takes one
// argument); a StatementArguments list binds as that many consecutive arguments. Binding checks
// that the number of arguments is the number the SQL takes, so a forgotten argument is an error
// instead of a silent NULL. Column getters are strict: reading NULL through a getter that needs a
// value, or an integer as text, throws; the optional getters turn NULL into nothing.
//
// A statement obtained from a Connection returns to that connection's cache when it goes away,
// so it must not outlive the connection. It is used by one thread at a time, like its connection.
#pragma once

#include "Platform/Database/DatabaseValue.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct sqlite3_stmt;

namespace tavlo {

class StatementCache;

// A result column, by position (from 0) or by name (compared without regard to ASCII case).
class Column {
public:
    Column(int index) : index_(index) { }
    Column(const char* name) : index_(-1), name_(name) { }
    Column(std::string_view name) : index_(-1), name_(name) { }
    Column(const std::string& name) : index_(-1), name_(name) { }

    bool isNamed() const { return index_ < 0; }
    int index() const { return index_; }
    std::string_view name() const { return name_; }

private:
    int index_;
    std::string_view name_;
};

namespace detail {

template <typename T> inline constexpr bool isOptional = false;
template <typename T> inline constexpr bool isOptional<std::optional<T>> = true;

// Contiguous byte containers (vectors, arrays and spans of uint8_t or std::byte) bind as BLOBs.
template <typename T>
concept ByteSequence = requires(const T& bytes)
{
    {
        std::size(bytes)
        } -> std::convertible_to<std::size_t>;
    std::data(bytes);
}
&&(std::is_same_v<std::remove_cvref_t<decltype(*std::data(std::declval<const T&>()))>,
                  std::uint8_t> || std::is_same_v<std::remove_cvref_t<decltype(*std::data(std::declval<const T&>()))>, std::byte>);

template <typename T> inline constexpr bool unsupportedArgument = false;

} // namespace detail

class Statement {
public:
    // Takes ownership of the compiled statement; `home` (may be null) is the cache it returns to.
    Statement(sqlite3_stmt* handle, StatementCache* home);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    std::string_view sql() const;

    // Resets the statement and binds the arguments in order; throws when their number differs
    // from the number of parameters. Accepts null (nullptr, std::nullopt), bool, integers,
    // floating point, text (anything convertible to std::string_view), byte containers,
    // DatabaseValue, StatementArguments and std::optional of these.
    template <typename... Arguments> Statement& bind(const Arguments&... arguments)
    {
        clearArguments();
        int next = 1;
        (bindArgument(next, arguments), ...);
        checkArgumentCount(next - 1);
        return *this;
    }

    // Advances to the next row: true while a row is available, false once the statement is done.
    bool step();
    // Steps to the end, ignoring rows (statements run for their effect, PRAGMAs that answer).
    void run();
    // Rewinds to before the first row, keeping the arguments.
    void reset();

    int columnCount() const;
    std::string_view columnName(int index) const;
    // The position of a named column; throws when the result has none of that name.
    int columnIndex(std::string_view name) const;

    DatabaseValueType columnType(Column column) const;
    bool isNull(Column column) const;
    std::int64_t int64(Column column) const;
    std::optional<std::int64_t> optionalInt64(Column column) const;
    double real(Column column) const;
    std::optional<double> optionalReal(Column column) const;
    std::string text(Column column) const;
    std::optional<std::string> optionalText(Column column) const;
    std::vector<std::uint8_t> blob(Column column) const;
    std::optional<std::vector<std::uint8_t>> optionalBlob(Column column) const;

private:
    template <typename Argument> void bindArgument(int& index, const Argument& argument)
    {
        if constexpr (std::is_same_v<Argument, StatementArguments>) {
            for (const DatabaseValue& value : argument)
                bindValue(index++, value);
        } else if constexpr (detail::isOptional<Argument>) {
            if (argument)
                bindArgument(index, *argument);
            else
                bindNull(index++);
        } else if constexpr (std::is_same_v<Argument, DatabaseValue>) {
            bindValue(index++, argument);
        } else if constexpr (std::is_same_v<Argument, std::nullptr_t> || std::is_same_v<Argument, std::nullopt_t>) {
            bindNull(index++);
        } else if constexpr (std::is_same_v<Argument, bool>) {
            bindInt64(index++, argument ? 1 : 0);
        } else if constexpr (std::is_integral_v<Argument>) {
            if constexpr (std::is_unsigned_v<Argument> && sizeof(Argument) >= sizeof(std::int64_t)) {
                if (argument > static_cast<std::uint64_t>(INT64_MAX))
                    throwArgumentOutOfRange(index);
            }
            bindInt64(index++, static_cast<std::int64_t>(argument));
        } else if constexpr (std::is_floating_point_v<Argument>) {
            bindReal(index++, static_cast<double>(argument));
        } else if constexpr (std::is_convertible_v<const Argument&, std::string_view>) {
            bindText(index++, std::string_view(argument));
        } else if constexpr (detail::ByteSequence<Argument>) {
            bindBlob(index++, std::span(reinterpret_cast<const std::uint8_t*>(std::data(argument)), std::size(argument)));
        } else {
            static_assert(detail::unsupportedArgument<Argument>, "This type cannot be bound as an SQL argument");
        }
    }

    void bindValue(int index, const DatabaseValue& value);
    void bindNull(int index);
    void bindInt64(int index, std::int64_t value);
    void bindReal(int index, double value);
    void bindText(int index, std::string_view value);
    void bindBlob(int index, std::span<const std::uint8_t> value);
    void checkBindIndex(int index) const;
    void checkArgumentCount(int given) const;
    [[noreturn]] void throwArgumentOutOfRange(int index) const;
    void clearArguments();

    // The position of the column, after checking that a row is current and the column exists.
    int resolve(Column column) const;
    // The column's position when it holds `wanted`; throws when it holds NULL or another type.
    int require(Column column, DatabaseValueType wanted, const char* wantedName) const;

    sqlite3_stmt* handle_;
    StatementCache* home_;
    bool hasRow_ = false;
};

} // namespace tavlo
