// Trimming characters of a class from both ends of a text.
#pragma once

#include <string_view>

namespace tavlo {

// Spaces and tabs: the Unicode space separators (category Zs) and U+0009, without the line breaks.
bool isSpaceOrTab(char32_t codePoint);

// The text without the code points that `trims` selects at either end, as a view into it.
// Ill-formed UTF-8 is never trimmed.
std::string_view trimmed(std::string_view text, bool (*trims)(char32_t));

} // namespace tavlo
