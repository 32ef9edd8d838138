// JSON string escapes. Escaping walks bytes (every character it changes is ASCII, or the two
// three-byte separators); unescaping walks Unicode scalars as the escapes are defined on them.
#include "TavloTransforms/JSONStringEscaping.h"

#include "Platform/Text/Hexadecimal.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/TransformError.h"

#include <optional>

namespace tavlo {

namespace {

bool isHighSurrogate(std::uint32_t value)
{
    return value >= 0xD800 && value <= 0xDBFF;
}

bool isLowSurrogate(std::uint32_t value)
{
    return value >= 0xDC00 && value <= 0xDFFF;
}

// The short escape of a control character or quote, or nothing.
std::string_view shortEscape(char character)
{
    switch (character) {
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        return {};
    }
}

// The value of four scalars as hexadecimal digits, or nothing.
std::optional<std::uint32_t> hexValue(std::u32string_view digits)
{
    std::uint32_t value = 0;
    for (const char32_t digit : digits) {
        const int digitValue = digit < 0x80 ? hexDigitValue(static_cast<char>(digit)) : -1;
        if (digitValue < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digitValue);
    }
    return value;
}

std::string utf8Of(std::u32string_view scalars)
{
    std::string text;
    for (const char32_t scalar : scalars)
        appendUTF8(text, scalar);
    return text;
}

} // namespace

std::string escapeJSONString(std::string_view text)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 16);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (const std::string_view escape = shortEscape(character); !escape.empty()) {
            escaped += escape;
        } else if (static_cast<unsigned char>(character) < 0x20) {
            escaped += "\\u00";
            escaped += digits[character >> 4];
            escaped += digits[character & 0x0F];
        } else if (character == '\xE2' && text.substr(index + 1, 2) == "\x80\xA8") {
            escaped += "\\u2028";
            index += 2;
        } else if (character == '\xE2' && text.substr(index + 1, 2) == "\x80\xA9") {
            escaped += "\\u2029";
            index += 2;
        } else {
            escaped += character;
        }
    }
    return escaped;
}

std::string unescapeJSONString(std::string_view text)
{
    std::u32string scalars = codePoints(text);
    std::u32string_view rest(scalars);
    if (rest.size() > 1 && rest.front() == U'"' && rest.back() == U'"')
        rest = rest.substr(1, rest.size() - 2);

    std::string result;
    result.reserve(text.size());
    std::optional<std::uint32_t> heldHigh;
    for (std::size_t index = 0; index < rest.size(); ++index) {
        const char32_t scalar = rest[index];
        if (scalar != U'\\') {
            appendUTF8(result, scalar);
            continue;
        }
        if (index + 1 == rest.size())
            throw TransformError::invalidInput("Unfinished escape at the end");
        const char32_t escape = rest[++index];
        if (escape == U'u') {
            if (rest.size() - index - 1 < 4)
                throw TransformError::invalidInput("Short \\u escape");
            const std::u32string_view digits = rest.substr(index + 1, 4);
            index += 4;
            const std::optional<std::uint32_t> value = hexValue(digits);
            if (!value)
                throw TransformError::invalidInput("Invalid \\u escape: " + utf8Of(digits));
            if (isHighSurrogate(*value)) {
                heldHigh = *value;
                continue;
            }
            if (!isLowSurrogate(*value))
                appendUTF8(result, *value);
            else if (heldHigh)
                appendUTF8(result, 0x10000 + (*heldHigh - 0xD800) * 0x400 + (*value - 0xDC00));
            else
                appendUTF8(result, replacementCharacter);
            heldHigh.reset();
            continue;
        }
        switch (escape) {
        case U'"':
        case U'/':
        case U'\\':
            appendUTF8(result, escape);
            break;
        case U'b':
            result += '\b';
            break;
        case U'f':
            result += '\f';
            break;
        case U'n':
            result += '\n';
            break;
        case U'r':
            result += '\r';
            break;
        case U't':
            result += '\t';
            break;
        default:
            throw TransformError::invalidInput("Invalid escape \\" + utf8Of(std::u32string_view(&escape, 1)));
        }
        heldHigh.reset();
    }
    return result;
}

} // namespace tavlo
