// Character properties from ICU's property tables.
#include "Platform/Text/UnicodeProperties.h"

#include <unicode/uchar.h>

namespace tavlo {

bool isWhiteSpace(char32_t codePoint)
{
    // The property takes in the no-break space (U+00A0) but not the zero-width space (U+200B),
    // which isFormatCharacter() finds instead.
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_WHITE_SPACE);
}

bool isNewline(char32_t codePoint)
{
    // Each code point is judged alone, so a CR LF pair answers true twice and a caller counting
    // lines has to join the two.
    return (codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029;
}

bool isLetter(char32_t codePoint)
{
    // Narrower than isAlphabetic(): the Roman numeral U+2167 is a letter number, so it is
    // alphabetic but no letter.
    return u_isalpha(static_cast<UChar32>(codePoint));
}

bool isDecimalDigit(char32_t codePoint)
{
    return u_isdigit(static_cast<UChar32>(codePoint));
}

bool isAlphabetic(char32_t codePoint)
{
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_ALPHABETIC);
}

bool hasNumericType(char32_t codePoint)
{
    // U+00BD (one half) has a numeric type though isDecimalDigit() refuses it.
    return u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isLowercase(char32_t codePoint)
{
    // The binary property, wider than category Ll: the ordinal indicator U+00AA is lowercase here
    // though its category is Lo.
    return u_isULowercase(static_cast<UChar32>(codePoint));
}

bool isUppercase(char32_t codePoint)
{
    return u_isUUppercase(static_cast<UChar32>(codePoint));
}

bool isCased(char32_t codePoint)
{
    // Not the same as lowercase or uppercase: the titlecase letter U+01C5 is cased but neither of
    // them.
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_CASED);
}

bool isGraphemeExtend(char32_t codePoint)
{
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_GRAPHEME_EXTEND);
}

bool isFormatCharacter(char32_t codePoint)
{
    return u_charType(static_cast<UChar32>(codePoint)) == U_FORMAT_CHAR;
}

bool hasVisibleForm(char32_t codePoint)
{
    switch (u_charType(static_cast<UChar32>(codePoint))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
        return false;
    // Separators land here too, so a plain space counts as visible.
    default:
        return true;
    }
}

bool isEmoji(char32_t codePoint)
{
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_EMOJI);
}

bool hasEmojiPresentation(char32_t codePoint)
{
    // U+2764 (heart) is an emoji without this property: it shows as text unless U+FE0F follows.
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_EMOJI_PRESENTATION);
}

bool isEmojiModifier(char32_t codePoint)
{
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_EMOJI_MODIFIER);
}

} // namespace tavlo
