/*
 * Builds the markers of numbered list items and writes an item's content out under its marker,
 * appending to the caller's string so that successive items gather in one text.
 */
#include "TavloTransforms/ListItemLines.h"

#include "Platform/Text/UTF8.h"

namespace tavlo {

std::string numberedListMarker(std::int64_t start, std::size_t index)
{
    __int128 number = static_cast<__int128>(start) + static_cast<__int128>(index);
    const bool negative = number < 0;
    // The negation is done on the unsigned value, where it wraps and is defined for every input: a
    // sum of -5 gives the magnitude 5.
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(number) : static_cast<unsigned __int128>(number);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return (negative ? "-" : "") + digits + ". ";
}

void appendListItemLines(std::string& output, std::string_view marker, std::string_view content)
{
    // Markers are a bullet or digits, each character one code point.
    const std::string indent(codePointCount(marker), ' ');
    std::size_t lineStart = 0;
    bool first = true;
    while (true) {
        const std::size_t lineEnd = content.find('\n', lineStart);
        // On the last line lineEnd is npos, and the oversized length makes substr take all that
        // remains.
        const std::string_view line = content.substr(lineStart, lineEnd - lineStart);
        if (!output.empty())
            output += '\n';
        // Later empty lines get no indent, so they hold no trailing spaces.
        if (first)
            output.append(marker).append(line);
        else if (!line.empty())
            output.append(indent).append(line);
        first = false;
        if (lineEnd == std::string_view::npos)
            return;
        lineStart = lineEnd + 1;
    }
}

} // namespace tavlo
