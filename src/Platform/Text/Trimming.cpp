// Trimming by code points, from each end until the first one that stays.
#include "Platform/Text/Trimming.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

namespace tavlo {

namespace {

// The byte length of the code point that starts the text when `trims` selects it, else 0.
std::size_t leadingLength(std::string_view text, bool (*trims)(char32_t))
{
    if (text.empty())
        return 0;
    std::size_t end = 0;
    const std::optional<char32_t> codePoint = decodeCodePoint(text, end);
    return codePoint && trims(*codePoint) ? end : 0;
}

// The byte length of the code point that ends the text when `trims` selects it, else 0.
std::size_t trailingLength(std::string_view text, bool (*trims)(char32_t))
{
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 4) {
        --start;
        if (!isUTF8ContinuationByte(text[start]))
            break;
    }
    if (start == text.size())
        return 0;
    std::size_t end = start;
    const std::optional<char32_t> codePoint = decodeCodePoint(text, end);
    return codePoint && end == text.size() && trims(*codePoint) ? end - start : 0;
}

} // namespace

bool isSpaceOrTab(char32_t codePoint)
{
    return isWhiteSpace(codePoint) && !isNewline(codePoint);
}

bool isWhiteSpaceOrControl(char32_t codePoint)
{
    return isWhiteSpace(codePoint) || codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

std::string_view trimmed(std::string_view text, bool (*trims)(char32_t))
{
    while (std::size_t length = leadingLength(text, trims))
        text.remove_prefix(length);
    while (std::size_t length = trailingLength(text, trims))
        text.remove_suffix(length);
    return text;
}

std::string_view trimmedWhiteSpace(std::string_view text)
{
    return trimmed(text, isWhiteSpace);
}

} // namespace tavlo
