// The character-level reading that the query language, the recent window and the substring needles
// share: a query is walked in user-perceived characters (grapheme clusters), and a character is
// white space when its first code point has the Unicode White_Space property.
#pragma once

#include <string_view>
#include <vector>

namespace tavlo::QueryText {

// The characters of the text in order, as views into it.
std::vector<std::string_view> characters(std::string_view text);

bool isWhiteSpace(std::string_view character);

// The non-empty pieces of the text between its `separator` characters.
std::vector<std::string_view> pieces(std::string_view text, std::string_view separator);

} // namespace tavlo::QueryText
