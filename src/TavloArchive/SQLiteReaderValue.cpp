// The conversions of a value read from a foreign database, as its readers need them: whole-text
// numbers only, and text only from well-formed UTF-8.
#include "TavloArchive/SQLiteReader.h"

#include "Platform/Text/CLocaleNumber.h"
#include "Platform/Text/UTF8.h"
#include "TavloSupport/DecimalInteger.h"

#include <cmath>
#include <string_view>

namespace tavlo {

namespace {

// 2^63 as a double: a truncated real fits 64 bits exactly when it lies in [-2^63, 2^63).
constexpr double twoToThe63 = 9223372036854775808.0;

// Empty text counts as well, and is tested first because `front` needs at least one character.
// `strtod` would skip leading white space, so it has to be ruled out beforehand.
bool startsWithSpaceOrNul(std::string_view text)
{
    return text.empty() || std::string_view(" \t\n\v\f\r", 6).find(text.front()) != std::string_view::npos || text.front() == '\0';
}

} // namespace

std::optional<std::int64_t> SQLiteReader::Value::int64Value() const
{
    if (const auto* integer = std::get_if<std::int64_t>(&content))
        return *integer;
    if (const auto* real = std::get_if<double>(&content)) {
        const double truncated = std::trunc(*real);
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        // The test must precede the cast, which is undefined for values out of range. The upper
        // bound is strict because 2^63 itself is one more than the largest 64-bit integer.
        if (!(truncated >= -twoToThe63 && truncated < twoToThe63))
            return std::nullopt;
        return static_cast<std::int64_t>(truncated);
    }
    if (const auto* text = std::get_if<std::string>(&content))
        return decimalInteger(*text);
    return std::nullopt;
}

std::optional<double> SQLiteReader::Value::doubleValue() const
{
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    if (const auto* integer = std::get_if<std::int64_t>(&content))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&content))
        return *real;
    if (const auto* text = std::get_if<std::string>(&content)) {
        if (startsWithSpaceOrNul(*text))
            return std::nullopt;
        return cLocaleDouble(*text);
    }
    return std::nullopt;
}

std::optional<std::string> SQLiteReader::Value::stringValue() const
{
    if (const auto* integer = std::get_if<std::int64_t>(&content))
        return std::to_string(*integer);
    if (const auto* text = std::get_if<std::string>(&content))
        return *text;
    if (const auto* bytes = std::get_if<Bytes>(&content)) {
        const std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (isValidUTF8(view))
            return std::string(view);
    }
    // Reals and nulls end here along with blobs that are not well-formed UTF-8, so a stored 1.5
    // has no text form although `doubleValue` reads it.
    return std::nullopt;
}

} // namespace tavlo
