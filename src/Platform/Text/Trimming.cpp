#include "Platform/Text/Trimming.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <optional>

namespace tavlo {

namespace {

bool isControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

bool isTrimmed(char32_t codePoint, TrimmedCharacters characters)
{
    switch (characters) {
    case TrimmedCharacters::blanks:
        return isWhiteSpace(codePoint) && !isNewline(codePoint);
    case TrimmedCharacters::whiteSpace:
        return isWhiteSpace(codePoint);
    case TrimmedCharacters::whiteSpaceAndControls:
        return isWhiteSpace(codePoint) || isControl(codePoint);
    }
    return false;
}

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

} // namespace

std::string_view trimmed(std::string_view text, TrimmedCharacters characters)
{
    while (!text.empty()) {
        std::size_t length = 0;
        const std::optional<char32_t> first = decodeCodePoint(text, length);
        if (!first || !isTrimmed(*first, characters))
            break;
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 && isContinuationByte(text[start]))
            --start;
        std::size_t end = start;
        const std::optional<char32_t> last = decodeCodePoint(text, end);
        if (!last || end != text.size() || !isTrimmed(*last, characters))
            break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

} // namespace tavlo
