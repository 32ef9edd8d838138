// Line breaks are controls, and a control is always a character of its own (only CR LF joins
// two), so walking code points finds exactly the breaking characters; the walk stops once it has
// the lines it may keep.
#include "TavloPreviews/CodeLines.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <optional>

namespace tavlo {

namespace {

SyntaxRun::Line lineOf(std::string_view piece)
{
    if (piece.empty())
        return {};
    return {SyntaxRun{std::string(piece), TavloSyntaxColor::plain}};
}

} // namespace

std::vector<SyntaxRun::Line> codeLines(std::string_view text, std::size_t maximumLines)
{
    std::vector<SyntaxRun::Line> lines;
    if (maximumLines == 0)
        return lines;
    std::size_t pieceStart = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t breakStart = offset;
        const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
        if (!codePoint || !isNewline(*codePoint))
            continue;
        if (*codePoint == U'\r' && offset < text.size() && text[offset] == '\n')
            ++offset;
        lines.push_back(lineOf(text.substr(pieceStart, breakStart - pieceStart)));
        if (lines.size() == maximumLines)
            return lines;
        pieceStart = offset;
    }
    lines.push_back(lineOf(text.substr(pieceStart)));
    return lines;
}

} // namespace tavlo
