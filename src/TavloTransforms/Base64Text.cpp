// Base64 text over the text layer's strict codec: the URL-safe alphabet and missing padding are
// mapped to the standard form first, so one decoder serves both.
#include "TavloTransforms/Base64Text.h"

#include "Platform/Crypto/ByteView.h"
#include "Platform/Text/Base64.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/TextTransforms.h"

#include <algorithm>

namespace tavlo {

std::string base64EncodedText(std::string_view text)
{
    return base64Encoded(bytesOf(text));
}

std::optional<std::string> base64URLDecoded(std::string_view text)
{
    std::string standard(text);
    std::replace(standard.begin(), standard.end(), '-', '+');
    std::replace(standard.begin(), standard.end(), '_', '/');
    const std::size_t remainder = standard.size() % 4;
    if (remainder == 1)
        return std::nullopt;
    if (remainder != 0)
        standard.append(4 - remainder, '=');
    std::optional<std::vector<std::uint8_t>> bytes = base64Decoded(standard);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string decodeBase64Text(std::string_view text)
{
    std::optional<std::string> decoded = base64URLDecoded(TextTransforms::removingWhitespace(text));
    if (!decoded)
        throw TransformError::invalidInput("Not Base64");
    if (!isValidUTF8(*decoded))
        throw TransformError::invalidInput("Base64 content is not UTF-8 text");
    return std::move(*decoded);
}

} // namespace tavlo
