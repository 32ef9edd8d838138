// Trimming white space from both ends of a text.
#pragma once

#include <string_view>

namespace tavlo {

// The text without white space and line ends at either end: every character with the Unicode
// White_Space property (spaces of every width, tab, U+000A to U+000D, U+0085, U+2028, U+2029).
// Only the trimmed ends are read, so trimming a huge text costs as much as its blank ends.
// Ill-formed UTF-8 is never trimmed.
std::string_view trimmedWhiteSpace(std::string_view text);

} // namespace tavlo
