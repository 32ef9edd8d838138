// Each character (grapheme cluster) is classed by its first code point: a letter (the Alphabetic
// property) or any numeric type is part of a word; a line feed or a CR LF pair is a line break;
// any other White_Space character (a lone CR, vertical tab, form feed, NEL, the line and paragraph
// separators) is space; everything else stands alone. Words and spaces grow while the class
// holds; a line break or an other character always makes a token of its own.
#include "TavloPanelUI/Lifts/TextDiffTokens.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/CharacterClasses.h"

#include <cstdint>

namespace tavlo::TextDiffTokens {

namespace {

enum class TokenClass { word, lineBreak, space, other };

TokenClass classOf(std::string_view character)
{
    if (character == "\n" || character == "\r\n")
        return TokenClass::lineBreak;
    if (character.size() == 1) {
        if (ASCIIBytes::isLetterOrDigit(character[0]))
            return TokenClass::word;
        return ASCIIBytes::isWhitespace(character[0]) ? TokenClass::space : TokenClass::other;
    }
    if (isLetterCharacter(character) || isNumberCharacter(character))
        return TokenClass::word;
    return isWhiteSpaceCharacter(character) ? TokenClass::space : TokenClass::other;
}

bool grows(TokenClass current, TokenClass next)
{
    return current == next && (next == TokenClass::word || next == TokenClass::space);
}

} // namespace

std::vector<std::string_view> split(std::string_view text)
{
    std::vector<std::string_view> tokens;
    const std::vector<std::uint32_t> starts = characterStarts(text);
    std::size_t tokenStart = 0;
    TokenClass current = TokenClass::other;
    for (std::size_t index = 0; index + 1 < starts.size(); ++index) {
        const std::size_t start = starts[index];
        const TokenClass next = classOf(text.substr(start, starts[index + 1] - start));
        if (index > 0 && grows(current, next))
            continue;
        if (start > tokenStart)
            tokens.push_back(text.substr(tokenStart, start - tokenStart));
        tokenStart = start;
        current = next;
    }
    if (text.size() > tokenStart)
        tokens.push_back(text.substr(tokenStart));
    return tokens;
}

} // namespace tavlo::TextDiffTokens
