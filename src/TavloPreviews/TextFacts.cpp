/*
 * Reduces a clip's text to a few stored facts and supplies the line and column rules that go with
 * them. The constructor cuts the text at the limit, trims it, and takes the display text and the
 * counts from the trimmed piece, so the order of its steps matters. linesOf() splits at every kind
 * of line break, while lineCount counts line feeds alone, so the two can differ. isLineOriented()
 * drops blank lines and compares the columnCount() of the others with that of the first.
 */
#include "TavloPreviews/TextFacts.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr std::size_t shortTextByteBound = 385;
constexpr std::size_t shortTextCharacterBound = 25;

bool isLineBreakCodePoint(char32_t codePoint)
{
    return (codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029;
}

// Whether every character of the line starts with a white-space code point. A mark that follows
// white space belongs to that character; a mark with nothing before it is a character of its own.
bool isBlankLine(std::string_view line)
{
    // Needs no reset: once it is set, only more white space and marks that continue it get past
    // the tests below.
    bool afterWhiteSpace = false;
    std::size_t offset = 0;
    while (offset < line.size()) {
        const std::optional<char32_t> codePoint = decodeCodePoint(line, offset);
        if (!codePoint)
            return false;
        if (isWhiteSpace(*codePoint))
            afterWhiteSpace = true;
        else if (!(afterWhiteSpace && continuesCharacter(*codePoint)))
            return false;
    }
    return true;
}

// A space that a combining mark or joiner does not extend: a character of its own.
bool isLoneSpaceAt(std::string_view line, std::size_t offset)
{
    if (line[offset] != ' ')
        return false;
    std::size_t next = offset + 1;
    if (next == line.size())
        return true;
    const std::optional<char32_t> following = decodeCodePoint(line, next);
    return !following || !continuesCharacter(*following);
}

std::size_t columnCount(std::string_view line)
{
    if (line.find('\t') != std::string_view::npos)
        return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
    const std::string_view content = trimmed(line, isSpaceOrTab);
    std::size_t columns = 1;
    std::size_t run = 0;
    // Walking bytes is enough, as a space byte never occurs inside a longer UTF-8 sequence. A
    // column is added at the first byte after a run of two or more spaces, so "name  size   date"
    // has 3 and "two words" has 1. The trimming above keeps an indent from counting.
    for (std::size_t offset = 0; offset < content.size(); ++offset) {
        if (isLoneSpaceAt(content, offset)) {
            ++run;
            continue;
        }
        if (run >= 2)
            ++columns;
        run = 0;
    }
    return columns;
}

} // namespace

// The pieces are views into `text`, which must outlive them. There is at least one, and a break at
// the end adds an empty one: "a", CR LF, "b", LF gives "a", "b" and "".
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t lineStart = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t characterStart = offset;
        const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
        // The loop relies on decodeCodePoint moving the offset on even when it cannot decode; such
        // bytes stay in their line.
        if (!codePoint || !isLineBreakCodePoint(*codePoint))
            continue;
        lines.push_back(text.substr(lineStart, characterStart - lineStart));
        if (*codePoint == U'\r' && offset < text.size() && text[offset] == '\n')
            ++offset;
        lineStart = offset;
    }
    lines.push_back(text.substr(lineStart));
    return lines;
}

TextFacts::TextFacts(std::string_view text, std::int64_t sourceLength, std::int64_t limit)
{
    const auto characterLimit = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
    // A text of no more bytes than the limit cannot have more characters: no need to walk it.
    const std::string_view prefix = text.size() <= characterLimit ? text : characterPrefix(text, characterLimit);
    // Compared before trimming, so that trimmed white space does not make the text count as cut.
    const bool isCut = prefix.size() < text.size();
    const std::string_view trimmedText = trimmedWhiteSpace(prefix);

    display = replacedAll(trimmedText, "\t", "  ");
    // The counts read the trimmed text, where a tab is still one character, not the widened
    // display.
    lineCount = trimmedText.empty() ? 0 : 1 + std::count(trimmedText.begin(), trimmedText.end(), '\n');
    // The input may itself be only the start of the clip: 4,096 bytes of a 10,000-byte source are
    // incomplete even when the limit cut nothing.
    isComplete = !isCut && (sourceLength <= 0 || static_cast<std::int64_t>(text.size()) >= sourceLength);
    // The byte test comes first and spares counting the characters of a long text. The line feed
    // counts too: lines of 12 and 11 letters make 24 and are short, 12 and 12 make 25 and are not.
    isShort = (lineCount == 1 || lineCount == 2) && trimmedText.size() < shortTextByteBound
        && characterCount(trimmedText) < shortTextCharacterBound;
}

std::string_view TextFacts::firstLine() const
{
    for (const std::string_view line : linesOf(display)) {
        const std::string_view content = trimmed(line, isSpaceOrTab);
        if (!content.empty())
            return content;
    }
    return {};
}

bool TextFacts::isLineOriented(std::span<const std::string_view> lines)
{
    std::vector<std::size_t> columns;
    for (const std::string_view line : lines)
        if (!isBlankLine(line))
            columns.push_back(columnCount(line));
    if (columns.size() < 3 || columns.front() < 2)
        return false;
    const auto matching = static_cast<std::size_t>(std::count(columns.begin(), columns.end(), columns.front()));
    // Four fifths in whole numbers: 4 of 5 pass (20 >= 20) but 3 of 4 do not (15 < 16), so three
    // or four lines must all match.
    return 5 * matching >= 4 * columns.size();
}

} // namespace tavlo
