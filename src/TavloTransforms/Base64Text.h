// The bodies of "encode.base64" and "decode.base64": text to and from the Base64 of its UTF-8
// bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

// Standard Base64 of the text's UTF-8 bytes, padded, on one line.
std::string base64EncodedText(std::string_view text);

// The UTF-8 text that Base64 text encodes, in the standard or the URL-safe alphabet, with or
// without padding, with white space and line breaks anywhere. Throws TransformError::invalidInput
// with "Not Base64" or "Base64 content is not UTF-8 text".
std::string decodeBase64Text(std::string_view text);

// The bytes of Base64 or Base64URL text without white space, padding optional; none for anything
// else (a length of 1 modulo 4, a character outside the alphabet).
std::optional<std::string> base64URLDecoded(std::string_view text);

} // namespace tavlo
