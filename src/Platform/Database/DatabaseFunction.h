// An application-defined scalar SQL function, made once and registered on every connection.
//
// The implementation receives its arguments as views valid for the call and returns the result
// as a DatabaseValue. An exception it throws becomes an SQL error of the statement that called
// it, with the exception's text as message. Marking a function deterministic lets SQLite treat
// calls with constant arguments as constants and use the function in index expressions; only
// functions whose result depends on nothing but their arguments may be marked so.
#pragma once

#include "Platform/Database/DatabaseValue.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct sqlite3_value;

namespace tavlo {

// One argument of a call, valid only during the call.
class FunctionArgument {
public:
    explicit FunctionArgument(sqlite3_value* value) : value_(value) { }

    DatabaseValueType type() const;
    bool isNull() const { return type() == DatabaseValueType::null; }
    std::int64_t int64() const;
    double real() const;
    // The value as text, as SQLite converts it (numbers print, a blob's bytes are taken as they are).
    std::string_view text() const;
    // The value's bytes, as SQLite converts it (text gives its UTF-8 bytes).
    std::span<const std::uint8_t> blob() const;

private:
    sqlite3_value* value_;
};

class FunctionArguments {
public:
    FunctionArguments(sqlite3_value** values, int count) : values_(values), count_(count) { }

    int count() const { return count_; }
    FunctionArgument operator[](int index) const;

private:
    sqlite3_value** values_;
    int count_;
};

struct DatabaseFunction {
    using Implementation = std::function<DatabaseValue(const FunctionArguments&)>;

    std::string name;
    int argumentCount = 0; // -1 accepts any number
    bool isDeterministic = false;
    Implementation implementation;
};

} // namespace tavlo
