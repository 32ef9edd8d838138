// Trimming characters of a class from both ends of a text.
#pragma once

#include <string_view>

namespace tavlo {

// Spaces and tabs: the Unicode space separators (category Zs) and U+0009, without the line breaks.
bool isSpaceOrTab(char32_t codePoint);

// White space and the control characters (C0, DEL, C1): what surrounds a text that is shown or
// compared as a single value.
bool isWhiteSpaceOrControl(char32_t codePoint);

// The text without the code points that `trims` selects at either end, as a view into it.
// Only the trimmed ends are read, so trimming a huge text costs as much as its blank ends.
// Ill-formed UTF-8 is never trimmed.
std::string_view trimmed(std::string_view text, bool (*trims)(char32_t));

// The text without white space and line ends at either end: every character with the Unicode
// White_Space property (spaces of every width, tab, U+000A to U+000D, U+0085, U+2028, U+2029).
std::string_view trimmedWhiteSpace(std::string_view text);

} // namespace tavlo
