// Checking and repairing UTF-8 that arrives from outside (pasteboard bytes, database BLOBs).
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

bool isValidUTF8(std::string_view bytes);

// The text with every ill-formed sequence replaced by U+FFFD; valid input comes back unchanged.
std::string repairedUTF8(std::string_view bytes);

// The first code point of a non-empty text; U+FFFD when the text starts with an ill-formed
// sequence.
char32_t firstCodePoint(std::string_view text);

} // namespace tavlo
