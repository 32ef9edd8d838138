/*
 * Wraps SQLite's raw argument values for application-defined functions, each accessor passing
 * straight through to sqlite3_value_*, which converts the value where its type differs.
 */
#include "Platform/Database/DatabaseFunction.h"

#include <sqlite3.h>

#include <cassert>

namespace tavlo {

DatabaseValueType FunctionArgument::type() const
{
    return databaseValueType(sqlite3_value_type(value_));
}

std::int64_t FunctionArgument::int64() const
{
    return sqlite3_value_int64(value_);
}

double FunctionArgument::real() const
{
    return sqlite3_value_double(value_);
}

std::string_view FunctionArgument::text() const
{
    // The conversion comes first: the byte count is that of the converted text.
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value_));
    // A later text() or blob() on the same argument may convert it again and invalidate this view.
    const int size = sqlite3_value_bytes(value_);
    return data != nullptr ? std::string_view(data, static_cast<std::size_t>(size)) : std::string_view();
}

std::span<const std::uint8_t> FunctionArgument::blob() const
{
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_value_blob(value_));
    const int size = sqlite3_value_bytes(value_);
    // SQL NULL and a zero-length blob both end up as an empty span; isNull() tells them apart.
    return data != nullptr ? std::span(data, static_cast<std::size_t>(size)) : std::span<const std::uint8_t>();
}

FunctionArgument FunctionArguments::operator[](int index) const
{
    assert(index >= 0 && index < count_);
    return FunctionArgument(values_[index]);
}

} // namespace tavlo
