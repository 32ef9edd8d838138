/*
 * Joins the texts of rich blocks and sets list items behind their markers, leaving the text of
 * each block to the writer function passed in. listLines has joinedBlocks write an item's blocks,
 * then hands the result to appendItemLines, which indents by line. If a writer calls listLines for
 * a nested list, the inner lines are therefore indented once more at each level.
 */
#include "TavloTransforms/TextBlockLayout.h"

#include "Platform/Text/UTF8.h"

namespace tavlo {

namespace {

std::string numberedListMarker(std::int64_t start, std::size_t index)
{
    const __int128 number = static_cast<__int128>(start) + static_cast<__int128>(index);
    // The negation is done on the unsigned value, where it wraps and is defined for every input:
    // -3 becomes 2^128 - 3, and negating that gives 3.
    unsigned __int128 magnitude = number < 0 ? -static_cast<unsigned __int128>(number) : static_cast<unsigned __int128>(number);
    std::string digits;
    // The body runs at least once, so that zero is written as "0" and not as an empty string.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return (number < 0 ? "-" : "") + digits + ". ";
}

void appendItemLines(std::string& lines, std::string_view marker, std::string_view content)
{
    // Markers are a bullet or digits, each character one code point.
    const std::string indent(codePointCount(marker), ' ');
    std::size_t lineStart = 0;
    for (bool first = true;; first = false) {
        const std::size_t lineEnd = content.find('\n', lineStart);
        // On the last line lineEnd is npos; the length is then larger than what remains, and
        // substr stops at the end of the content.
        const std::string_view line = content.substr(lineStart, lineEnd - lineStart);
        if (!lines.empty())
            lines += '\n';
        // The first line gets its marker even when the item is empty, so numbering shows no gaps.
        // A later empty line gets only its line feed, without trailing spaces.
        if (first)
            lines.append(marker).append(line);
        else if (!line.empty())
            lines.append(indent).append(line);
        if (lineEnd == std::string_view::npos)
            return;
        lineStart = lineEnd + 1;
    }
}

} // namespace

std::string joinedBlocks(const std::vector<RichBlock>& blocks, BlockWriter write, std::string_view separator)
{
    std::string text;
    for (const RichBlock& block : blocks) {
        const std::string written = write(block);
        if (written.empty())
            continue;
        if (!text.empty())
            text += separator;
        text += written;
    }
    return text;
}

std::string listLines(const RichBlock& list, std::string_view bullet, BlockWriter write)
{
    std::string lines;
    for (std::size_t index = 0; index < list.items().size(); ++index) {
        const std::string content = joinedBlocks(list.items()[index], write, "\n");
        appendItemLines(lines, list.ordered() ? numberedListMarker(list.start(), index) : std::string(bullet), content);
    }
    return lines;
}

} // namespace tavlo
