// The white-space transforms of the catalogue, and the white-space helpers the other transforms
// share.
//
// White space is the Unicode White_Space property: spaces of every width, tab, the line breaks
// U+000A to U+000D, U+0085, U+2028 and U+2029. A character (a grapheme cluster) counts as white
// space when its first code point does. None of these fails; the input must be valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tavlo::TextTransforms {

// The text without white space at either end; inner characters are untouched.
std::string_view trimmedText(std::string_view text);
// Every white-space code point removed, wherever it stands.
std::string removingWhitespace(std::string_view text);
// Every run of white space, line breaks included, becomes one space; none remains at the ends.
std::string collapseWhitespace(std::string_view text);
// The lines trimmed of spaces and tabs, the empty ones dropped, joined by single spaces.
std::string removeLineBreaks(std::string_view text);
// Only the lines that hold a character other than white space, as they were.
std::string removeEmptyLines(std::string_view text);

} // namespace tavlo::TextTransforms
