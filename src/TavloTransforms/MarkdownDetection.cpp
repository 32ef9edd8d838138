// Scoring a plain text for Markdown features without parsing it: what decides whether paste
// shapes treat a plain text as Markdown.
#include "TavloTransforms/MarkdownParser.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Trimming.h"
#include "TavloTransforms/MarkdownPatterns.h"

namespace tavlo::MarkdownParser {

namespace {

constexpr std::size_t linesExamined = 200;
constexpr int enoughPoints = 3;

// Whether the line's first characters are the ASCII text `prefix`: a last character carrying a
// combining mark is a different character.
bool beginsWith(std::string_view line, std::string_view prefix)
{
    return line.starts_with(prefix) && isASCIICharacterAt(line, prefix.size() - 1);
}

int points(std::string_view line)
{
    using namespace MarkdownPatterns;
    int score = 0;
    if (startsLikeHeading(line))
        score += 2;
    if (beginsWith(line, "```") || beginsWith(line, "~~~"))
        score += 2;
    if (beginsWith(line, "> "))
        score += 1;
    if (startsLikeListItem(line))
        score += 1;
    if (isPipeRow(line))
        score += 1;
    if (containsLink(line))
        score += 2;
    if (containsStrong(line))
        score += 1;
    return score;
}

} // namespace

bool looksLikeMarkdown(std::string_view text)
{
    int score = 0;
    std::size_t examined = 0;
    std::size_t lineStart = 0;
    while (examined < linesExamined && lineStart <= text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.empty())
            continue;
        ++examined;
        score += points(trimmed(line, isSpaceOrTab));
        if (score >= enoughPoints)
            return true;
    }
    return false;
}

} // namespace tavlo::MarkdownParser
