// Character properties from ICU's property tables.
#include "Platform/Text/UnicodeProperties.h"

#include <unicode/uchar.h>

namespace tavlo {

bool isWhiteSpace(char32_t codePoint)
{
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_WHITE_SPACE);
}

bool isNewline(char32_t codePoint)
{
    return (codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029;
}

bool isLetter(char32_t codePoint)
{
    return u_isalpha(static_cast<UChar32>(codePoint));
}

bool isDecimalDigit(char32_t codePoint)
{
    return u_isdigit(static_cast<UChar32>(codePoint));
}

} // namespace tavlo
