// Unicode character properties of single code points.
#pragma once

namespace tavlo {

// The White_Space property: blanks, tabs, line and paragraph separators and their kin.
bool isWhiteSpace(char32_t codePoint);
// A character that ends a line: U+000A to U+000D, U+0085, U+2028 and U+2029.
bool isNewline(char32_t codePoint);
// General category L (any letter).
bool isLetter(char32_t codePoint);
// General category Nd (a decimal digit of any script).
bool isDecimalDigit(char32_t codePoint);

} // namespace tavlo
