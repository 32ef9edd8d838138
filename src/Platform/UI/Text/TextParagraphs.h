// Line breaks and the white space around words, as text layout needs them: a line ends before
// its trailing spaces and breaks, and a paragraph runs to the first line break.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavlo::ui {

// The length of the line break (CR LF, LF, VT, FF, CR, NEL, LINE SEPARATOR or PARAGRAPH
// SEPARATOR) that the text starts or ends with; 0 when it has none there.
std::size_t lineBreakLengthAtStart(std::string_view text);
std::size_t lineBreakLengthAtEnd(std::string_view text);

std::string_view withoutTrailingBreaks(std::string_view text);
// Without the spaces, tabs and line breaks at its end (or start).
std::string_view withoutTrailingSpace(std::string_view text);
std::string_view withoutLeadingSpace(std::string_view text);
// The text up to its first line break.
std::string_view firstParagraph(std::string_view text);
// The text with each line break replaced by one space.
std::string withBreaksAsSpaces(std::string_view text);

} // namespace tavlo::ui
