// Percent escapes by byte.
#include "TavloTransforms/PercentEncoding.h"

#include "Platform/Text/StrictPercentDecoding.h"
#include "TavloDomain/TransformError.h"

namespace tavlo {

namespace {

// Explicit ASCII ranges keep the result independent of the locale, and bytes of multi-byte UTF-8
// characters never match.
bool isUnreserved(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')
        || character == '-' || character == '.' || character == '_' || character == '~';
}

} // namespace

std::string percentEncodedText(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char character : text) {
        if (isUnreserved(character)) {
            encoded += character;
            continue;
        }
        // char may be signed, and a byte such as C3 would then give a negative index into
        // `digits`. As unsigned it splits into 12 and 3, so "é" (C3 A9) becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(character);
        encoded += '%';
        encoded += digits[byte >> 4];
        encoded += digits[byte & 0x0F];
    }
    return encoded;
}

std::string percentDecodedText(std::string_view text)
{
    std::optional<std::string> decoded = strictlyPercentDecoded(text);
    if (!decoded)
        throw TransformError::invalidInput("Malformed percent-encoding");
    // The value inside the optional is not moved on return by itself; the explicit move avoids a
    // copy.
    return std::move(*decoded);
}

} // namespace tavlo
