// The one line splitter of the transforms and of rich text: a text cut into its lines, with what
// is needed to put processed lines back together in the text's own line-break style.
//
// The line breaks are exactly LF, CR LF (one break), CR alone, NEL (U+0085), LINE SEPARATOR
// (U+2028) and PARAGRAPH SEPARATOR (U+2029). Lines are views into the split text, which must
// outlive them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct LineSplit {
    // Without their line breaks, in order. The empty text is one empty line; a final line break
    // adds no empty line after it.
    std::vector<std::string_view> lines;
    // CR LF when the text holds that pair anywhere, else LF.
    std::string_view separator;
    // Whether the text's last character is a line break.
    bool endsWithLineBreak = false;

    // The lines joined with `separator`, and one more `separator` when the text ended with a line
    // break: so a processed text keeps its line-break style (any CR LF makes every break CR LF) and
    // its final line break.
    std::string reassembled(std::span<const std::string_view> processed) const;
    std::string reassembled(std::span<const std::string> processed) const;
};

LineSplit splitLines(std::string_view text);

} // namespace tavlo
