/*
 * Joins texts into one merged form, or cuts one text into parts, using nothing but its arguments.
 * Merging puts a separator between the texts, after giving them bullets, numbers or quotes where
 * the form calls for it. Splitting scans once from the start, and each piece it cuts, the tail
 * included, goes through keepTrimmed, which decides whether it counts as a part.
 */
#include "TavloPanelUI/Lifts/LiftFallbacks.h"

#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"

namespace tavlo {
namespace {

// Line feed, vertical tab, form feed and carriage return, then Unicode's next line, line separator
// and paragraph separator.
bool endsLine(char32_t codePoint)
{
    return (codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029;
}

std::string joinedWith(const std::vector<std::string>& texts, std::string_view between)
{
    std::string text;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (index > 0)
            text += between;
        text += texts[index];
    }
    return text;
}

// Numbers start at 1, so "a" and "b" become "1. a" and "2. b".
std::vector<std::string> prefixed(const std::vector<std::string>& texts, bool numbered)
{
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < texts.size(); ++index)
        lines.push_back((numbered ? std::to_string(index + 1) + ". " : std::string("\u2022 ")) + texts[index]);
    return lines;
}

// Only spaces and tabs are trimmed, so a piece holding just a line break is kept under a separator
// rule.
void keepTrimmed(std::vector<std::string>& parts, std::string_view piece)
{
    const std::string_view kept = trimmed(piece, isSpaceOrTab);
    if (!kept.empty())
        parts.emplace_back(kept);
}

} // namespace

std::string fallbackMergePreview(const std::vector<std::string>& texts, const MergeOptions::Separator& separator)
{
    using Case = MergeOptions::Separator::Case;
    switch (separator.separatorCase()) {
    case Case::newline:
        return joinedWith(texts, "\n");
    case Case::blankLine:
        return joinedWith(texts, "\n\n");
    case Case::space:
        return joinedWith(texts, " ");
    case Case::comma:
        return joinedWith(texts, ", ");
    case Case::tab:
        return joinedWith(texts, "\t");
    case Case::bulletList:
        return joinedWith(prefixed(texts, false), "\n");
    case Case::numberedList:
        return joinedWith(prefixed(texts, true), "\n");
    case Case::markdownTableRow:
        return "| " + joinedWith(texts, " | ") + " |";
    case Case::jsonArray: {
        std::vector<std::string> quoted;
        for (const std::string& text : texts)
            quoted.push_back('"' + text + '"');
        return "[" + joinedWith(quoted, ", ") + "]";
    }
    case Case::custom:
        return joinedWith(texts, separator.customText());
    }
    return joinedWith(texts, "\n");
}

std::vector<std::string> fallbackSplitParts(std::string_view text, const SplitRule& rule)
{
    std::vector<std::string> parts;
    if (rule.ruleCase() == SplitRule::Case::separator) {
        const std::string& cut = rule.separatorText();
        std::size_t start = 0;
        // An empty separator would match at every start without moving on, so it skips the loop
        // and the whole text is one piece. Cutting "a; ;b" at ";" gives "a", a blank piece that is
        // dropped, and "b" from the tail.
        for (std::size_t found; !cut.empty() && (found = text.find(cut, start)) != std::string_view::npos; start = found + cut.size())
            keepTrimmed(parts, text.substr(start, found - start));
        keepTrimmed(parts, text.substr(start));
        return parts;
    }
    std::size_t start = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t at = offset;
        const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
        // The piece ends at the break's first byte and the next starts after its last. In "a\r\nb"
        // the carriage return closes "a", the line feed closes an empty piece that is dropped, and
        // the tail gives "b".
        if (codePoint && endsLine(*codePoint)) {
            keepTrimmed(parts, text.substr(start, at - start));
            start = offset;
        }
    }
    keepTrimmed(parts, text.substr(start));
    return parts;
}

} // namespace tavlo
