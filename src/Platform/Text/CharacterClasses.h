// The classes of user-perceived characters (grapheme clusters, as CharacterIterator gives them)
// that text transforms and detectors test, each decided by the character's first code point.
#pragma once

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <string_view>

namespace tavlo {

// The Alphabetic property: letters of every script.
inline bool isLetterCharacter(std::string_view character)
{
    return isAlphabetic(firstCodePoint(character));
}

// Any Unicode numeric type: digits of every script, numerals, fractions.
inline bool isNumberCharacter(std::string_view character)
{
    return hasNumericType(firstCodePoint(character));
}

// The White_Space property, line breaks included.
inline bool isWhiteSpaceCharacter(std::string_view character)
{
    return isWhiteSpace(firstCodePoint(character));
}

} // namespace tavlo
