/*
 * Turns a point in a laid-out text into a byte offset of its source, and an offset into the word
 * or paragraph around it. The point first picks a line by height, then a character boundary by
 * measuring prefixes of that line with the setter. The word and paragraph searches work on the
 * source alone, growing a range outwards from the offset. Nothing is kept between calls, so the
 * layout, source and setter passed together must belong to the same text.
 */
#include "Platform/UI/Text/TextSelection.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/UI/Text/TextRunFonts.h"
#include "Platform/UI/Text/TextSetter.h"

#include <algorithm>
#include <cmath>

namespace tavlo::ui {
namespace {

// Tests only the bottom edges, so a point above all lines gets the first, one below them the last,
// and one in the spacing between two lines the lower. The layout must have at least one line.
const TextLine& lineAt(const TextLayout& layout, double y)
{
    for (const TextLine& line : layout.lines) {
        if (y < line.frame.maxY())
            return line;
    }
    return layout.lines.back();
}

// Grapheme extenders count so that a combining mark does not split the word it stands in.
bool isWordCharacter(char32_t codePoint)
{
    return isAlphabetic(codePoint) || isDecimalDigit(codePoint) || codePoint == U'_' || isGraphemeExtend(codePoint);
}

// `offset` is a copy, so the decoder's step past the character does not reach the caller.
std::optional<char32_t> codePointAt(std::string_view text, std::size_t offset)
{
    if (offset >= text.size())
        return std::nullopt;
    return decodeCodePoint(text, offset);
}

// The start of the character before `offset`.
std::size_t previousBoundary(std::string_view text, std::size_t offset)
{
    // Steps back over continuation bytes, then once more over the lead byte: from offset 2 in "é"
    // (two bytes) it goes to 1 and returns 0.
    std::size_t before = offset;
    while (before > 0 && isUTF8ContinuationByte(text[before - 1]))
        --before;
    return before > 0 ? before - 1 : 0;
}

std::size_t nextBoundary(std::string_view text, std::size_t offset)
{
    std::size_t after = offset;
    decodeCodePoint(text, after);
    // At least one byte of progress is guaranteed, which the loop in wordRangeAt needs in order to
    // end.
    return std::max(after, offset + 1);
}

// Both are ASCII bytes, which never occur inside a multi-byte UTF-8 character, so text can be
// tested byte by byte.
bool isLineBreak(char byte)
{
    return byte == '\n' || byte == '\r';
}

} // namespace

std::size_t textOffsetAt(const TextLayout& layout, std::string_view source, Point point, const TextSetter& setter)
{
    if (layout.lines.empty())
        return 0;
    const TextLine& line = lineAt(layout, point.y);
    // Only what the source holds from the line's start on takes the pointer; an ellipsis and the
    // end of the text after it count as the end of that part.
    std::string_view shown = line.text;
    for (const LinePiece& piece : linePieces(line.text, line.sourceBegin, source)) {
        if (piece.sourceBegin) {
            shown = std::string_view(line.text).substr(piece.begin, piece.end - piece.begin);
            break;
        }
    }
    const double x = point.x - line.frame.minX();
    const std::vector<std::uint32_t> starts = characterStarts(shown);
    // Anchored at the line's start, as the layouter does when it measures the line, so that widths
    // here match the frames.
    const TextSetter set = setter.anchoredAt(line.sourceBegin);
    // Prefix widths grow with the prefix: find the first boundary at or past x, then the nearer
    // of it and the one before.
    auto past = std::partition_point(starts.begin(), starts.end(), [&](std::uint32_t end) { return set.width(shown.substr(0, end)) < x; });
    if (past == starts.end())
        return line.sourceBegin + shown.size();
    // With boundaries at 10 and 20, x = 14 is 4 from the first and 6 from the second and goes
    // back; at 15 the tie keeps the later one. The first boundary has none before it to compare
    // with.
    if (past != starts.begin()) {
        auto before = std::prev(past);
        if (x - set.width(shown.substr(0, *before)) < set.width(shown.substr(0, *past)) - x)
            past = before;
    }
    return line.sourceBegin + *past;
}

TextRange wordRangeAt(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    // Past the last character there is nothing to classify, so the end of the text counts as its
    // last character. An empty text falls through to the empty range below.
    if (offset == text.size() && offset > 0)
        offset = previousBoundary(text, offset);
    std::optional<char32_t> here = codePointAt(text, offset);
    if (!here)
        return {offset, offset};
    auto sameClass = [&](std::size_t at) {
        std::optional<char32_t> codePoint = codePointAt(text, at);
        if (!codePoint)
            return false;
        if (isWordCharacter(*here))
            return isWordCharacter(*codePoint);
        return *here == U' ' && *codePoint == U' ';
    };
    TextRange range{offset, nextBoundary(text, offset)};
    // Punctuation, tabs and line breaks stand alone; only word characters and spaces grow into
    // runs. In "foo  bar" offset 1 gives 0-3 and offset 3 gives both spaces, 3-5.
    if (!isWordCharacter(*here) && *here != U' ')
        return range;
    while (range.begin > 0 && sameClass(previousBoundary(text, range.begin)))
        range.begin = previousBoundary(text, range.begin);
    while (range.end < text.size() && sameClass(range.end))
        range.end = nextBoundary(text, range.end);
    return range;
}

// In "ab\ncd" offset 4 gives 3-5. An offset on the break itself gives the paragraph before it,
// 0-2, and one between two breaks an empty range.
TextRange paragraphRangeAt(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    TextRange range{offset, offset};
    while (range.begin > 0 && !isLineBreak(text[range.begin - 1]))
        --range.begin;
    while (range.end < text.size() && !isLineBreak(text[range.end]))
        ++range.end;
    return range;
}

} // namespace tavlo::ui
