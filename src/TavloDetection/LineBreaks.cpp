// Line breaks by code point; a CR LF pair leaves an empty piece between its two bytes, which is
// dropped like every other empty piece.
#include "TavloDetection/LineBreaks.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

namespace tavlo {

std::vector<std::string_view> nonEmptyLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t lineStart = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
        if (!codePoint || !isNewline(*codePoint))
            continue;
        if (start > lineStart)
            lines.push_back(text.substr(lineStart, start - lineStart));
        lineStart = offset;
    }
    if (text.size() > lineStart)
        lines.push_back(text.substr(lineStart));
    return lines;
}

} // namespace tavlo
