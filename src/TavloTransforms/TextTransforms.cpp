// White-space transforms over the text layer's character walk and Unicode properties.
#include "TavloTransforms/TextTransforms.h"

#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloTransforms/LineSplit.h"
#include "TavloTransforms/LineTransforms.h"

#include <vector>

namespace tavlo::TextTransforms {

namespace {

// Stops at the first character that is not white space; an empty line has none and gives false.
bool holdsVisibleCharacter(std::string_view line)
{
    CharacterIterator characters(line);
    while (const std::optional<std::string_view> character = characters.next()) {
        if (!isWhiteSpaceCharacter(*character))
            return true;
    }
    return false;
}

} // namespace

// The result is a view and not a copy, so the caller must keep the underlying text alive while
// using it.
std::string_view trimmedText(std::string_view text)
{
    return trimmed(text, isWhiteSpace);
}

// Goes by code point, unlike collapseWhitespace, which goes by whole character: of a space with a
// combining mark, only the space is removed here.
std::string removingWhitespace(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
        // Bytes that do not decode are copied unchanged, not dropped.
        if (!codePoint || !isWhiteSpace(*codePoint))
            result.append(text.substr(start, offset - start));
    }
    return result;
}

std::string collapseWhitespace(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    bool afterWhiteSpace = false;
    CharacterIterator characters(text);
    while (const std::optional<std::string_view> character = characters.next()) {
        if (isWhiteSpaceCharacter(*character)) {
            afterWhiteSpace = true;
            continue;
        }
        // The space is written only when a visible character follows and something already stands
        // before it, so neither end gets one: "  a \n b " becomes "a b".
        if (afterWhiteSpace && !result.empty())
            result += ' ';
        afterWhiteSpace = false;
        result += *character;
    }
    return result;
}

std::string removeLineBreaks(std::string_view text)
{
    return LineTransforms::joined(text, " ");
}

std::string removeEmptyLines(std::string_view text)
{
    const LineSplit split = splitLines(text);
    std::vector<std::string_view> kept;
    for (std::string_view line : split.lines) {
        if (holdsVisibleCharacter(line))
            kept.push_back(line);
    }
    // The kept lines go back to the same split that cut them, which puts the text together again.
    return split.reassembled(kept);
}

} // namespace tavlo::TextTransforms
