/*
 * Splits a query text into chips and the text left to type, and joins the two again. `chips` takes
 * the words of filter and sort tokens out of the text by their ranges; `joinedQuery` puts the
 * chips' sources back in front, so "cat type:image dog" comes back as "type:image cat dog".
 */
#include "TavloPanelUI/QueryChip.h"

#include "TavloSupport/CollapsedSpaces.h"

#include <algorithm>
#include <functional>

namespace tavlo {

QueryChip::Chips QueryChip::chips(const std::string& queryText, const std::vector<QueryToken>& tokens)
{
    Chips made;
    std::vector<QueryTokenRange> ranges;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const QueryToken& token = tokens[index];
        const QueryTokenRange range = token.range();
        const bool isChipCase = token.tokenCase() == QueryToken::Case::filter || token.tokenCase() == QueryToken::Case::sort;
        // A range's upper bound is one past its word. "type:image" has bound 10 and size 10, so it
        // stays text; with a space after it the size is 11 and it becomes a chip.
        if (!isChipCase || range.upperBound >= queryText.size() || range.lowerBound > range.upperBound)
            continue;
        std::string source = queryText.substr(range.lowerBound, range.upperBound - range.lowerBound);
        made.chips.push_back(QueryChip{.source = source,
                                       .keyPart = std::nullopt,
                                       .label = source,
                                       .kind = std::nullopt,
                                       .tokenIndex = static_cast<std::int64_t>(index)});
        ranges.push_back(range);
    }
    if (made.chips.empty()) {
        made.typedText = queryText;
        return made;
    }
    // The last range first, so the earlier ones still point at their words.
    std::ranges::sort(ranges, std::greater<>(), &QueryTokenRange::lowerBound);
    std::string remaining = queryText;
    for (const QueryTokenRange& range : ranges)
        remaining.erase(range.lowerBound, range.upperBound - range.lowerBound);
    made.typedText = collapsedSpaces(remaining);
    // A space just typed after a word is kept, so the next letter starts a new word.
    if (!made.typedText.empty() && remaining.ends_with(' '))
        made.typedText += ' ';
    return made;
}

std::string QueryChip::joinedQuery(const std::vector<std::string>& sources, const std::string& typedText)
{
    if (sources.empty())
        return typedText;
    std::string joined;
    for (const std::string& source : sources)
        joined += source + ' ';
    return joined + typedText;
}

} // namespace tavlo
