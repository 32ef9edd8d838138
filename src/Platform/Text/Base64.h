// Standard Base64 of RFC 4648: the alphabet with "+" and "/", "=" padding, on one line.
//
// The one encoder and decoder of the program: JSON byte fields, stored data and the text
// transforms all read and write it here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

std::string base64Encoded(std::span<const std::uint8_t> bytes);

// The bytes of standard Base64 with its padding; none for text of any other shape: a length that
// is not a multiple of four, a character outside the alphabet (white space and line breaks
// included) or padding anywhere but at the end.
std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text);

} // namespace tavlo
