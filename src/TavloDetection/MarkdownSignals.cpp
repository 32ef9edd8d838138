// One pass over the lines, block marks first, then inline marks.
#include "TavloDetection/MarkdownSignals.h"

#include "Platform/Text/ASCIIBytes.h"

#include <algorithm>

namespace tavlo {

namespace {

// The cap bounds the work on long texts. A line of nothing but spaces uses up one of these, since
// counting comes before the spaces are stripped.
constexpr std::size_t markdownLinesRead = 400;
constexpr std::size_t deepestHeading = 6;
constexpr std::size_t longestListNumber = 3;

bool isHeading(std::string_view line)
{
    // A line made only of "#" gives npos here, which the minimum turns into the line's length. The
    // length test after it then guarantees a space position and one byte more, so both index reads
    // stay in range. "## Title" has 2 marks and passes, seven marks fail, and so does "# 1"
    // because a digit is no letter.
    const std::size_t marks = std::min(line.find_first_not_of('#'), line.size());
    if (marks > deepestHeading || marks + 2 > line.size() || line[marks] != ' ')
        return false;
    const char first = line[marks + 1];
    return ASCIIBytes::isLetter(first) || ASCIIBytes::isNonASCII(first);
}

bool isNumberedItem(std::string_view line)
{
    const std::size_t digits = std::min(line.find_first_not_of("0123456789"), line.size());
    // The caller has already seen a digit in front, so there is at least one. "12. x" passes;
    // "2024. x" has four digits and fails.
    return digits <= longestListNumber && line.substr(digits).starts_with(". ");
}

bool isTableRule(std::string_view line)
{
    // The hyphen is required so that a row of empty cells, "| | |", is not taken for a rule;
    // "|:--|--:|" passes.
    return line.find('-') != std::string_view::npos && line.find_first_not_of("|-: ") == std::string_view::npos;
}

bool hasLink(std::string_view line)
{
    return (line.size() >= 6 && line.find("](http") != std::string_view::npos)
        || (line.size() >= 3 && (line.find("](/") != std::string_view::npos || line.find("](#") != std::string_view::npos))
        || (line.size() >= 4 && line.find("](./") != std::string_view::npos);
}

bool hasBoldRun(std::string_view line)
{
    const std::size_t first = line.find("**");
    // Searching from three bytes on leaves room for one byte of content: "**a**" closes at offset
    // 3, while "****" finds nothing. A start beyond the end yields npos, so no length test is
    // needed.
    return first != std::string_view::npos && line.find("**", first + 3) != std::string_view::npos;
}

bool hasInlineCode(std::string_view line)
{
    const std::size_t first = line.find('`');
    return first != std::string_view::npos && line.find('`', first + 2) != std::string_view::npos;
}

} // namespace

MarkdownSignals MarkdownSignals::scan(std::string_view bytes)
{
    MarkdownSignals signals;
    std::size_t start = 0;
    std::size_t lineCount = 0;
    while (start < bytes.size() && lineCount < markdownLinesRead) {
        // The last line may lack a line feed; its end is then the byte count, and the next start
        // lies past it, which ends the loop.
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue; // no line at all between two line feeds
        ++lineCount;
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        if (line.empty())
            continue;

        if (line.starts_with("```") || line.starts_with("~~~")) {
            // A fence line is tested for no other mark. No state records being inside a block, so
            // the lines between two fences are still read for every mark.
            ++signals.fenceMarkers;
            continue;
        }
        const char first = line.front();
        // The space after the bullet sign keeps "**bold**" and "---" out of the list items; such
        // lines still reach the inline tests below.
        if ((first == '*' || first == '+' || first == '-') && line.substr(1).starts_with(' ')) {
            ++signals.listItems;
            if (line.substr(2).starts_with("[ ]") || line.substr(2).starts_with("[x]"))
                ++signals.listItems;
        } else if (first == '#') {
            if (isHeading(line))
                ++signals.headings;
        } else if (ASCIIBytes::isDigit(first)) {
            if (isNumberedItem(line))
                ++signals.listItems;
        } else if (line.starts_with("> ")) {
            ++signals.quotes;
        } else if (first == '|') {
            if (isTableRule(line))
                ++signals.tableRules;
        }

        // These tests also run on lines that already counted as a block mark, so "- see [a](/b)"
        // adds a list item and a link.
        if (hasLink(line))
            ++signals.links;
        if (hasBoldRun(line))
            ++signals.boldRuns;
        if (hasInlineCode(line))
            ++signals.inlineCode;
    }
    return signals;
}

bool MarkdownSignals::isMarkdown() const
{
    // Halving means a lone fence line adds no kind: 1 / 2 is 0, while an opening and a closing
    // line give 1.
    const std::int64_t counts[] = {headings, listItems, fenceMarkers / 2, links, boldRuns, inlineCode, tableRules, quotes};
    const auto kinds = std::ranges::count_if(counts, [](std::int64_t count) { return count > 0; });
    // Strong marks are settled here and never reach the weaker rule below. One link alone gives
    // one kind and fails; a link and a bold run give two and pass. Without strong marks, list
    // items with bold runs fail, but list items with a heading pass.
    if (fenceMarkers > 1 || links > 0 || tableRules > 0)
        return tableRules > 0 || fenceMarkers > 1 || kinds >= 2;
    return kinds >= 3 || (kinds >= 2 && headings > 0);
}

} // namespace tavlo
