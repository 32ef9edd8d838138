// Trimming by the White_Space property, one character at a time from each end.
#include "Platform/Text/Trimming.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <cstddef>

namespace tavlo {

namespace {

// The byte length of the UTF-8 sequence that this lead byte starts; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The length of the white-space character that starts `text`, or 0 when it starts with anything
// else (firstCodePoint gives U+FFFD, which is no white space, for an ill-formed start).
std::size_t leadingBlankLength(std::string_view text)
{
    if (text.empty() || !isWhiteSpace(firstCodePoint(text)))
        return 0;
    return sequenceLength(static_cast<unsigned char>(text.front()));
}

// The length of the white-space character that ends `text`, or 0.
std::size_t trailingBlankLength(std::string_view text)
{
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 4) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            break;
    }
    std::string_view last = text.substr(start);
    if (last.empty() || sequenceLength(static_cast<unsigned char>(last.front())) != last.size())
        return 0;
    return isWhiteSpace(firstCodePoint(last)) ? last.size() : 0;
}

} // namespace

std::string_view trimmedWhiteSpace(std::string_view text)
{
    while (std::size_t length = leadingBlankLength(text))
        text.remove_prefix(length);
    while (std::size_t length = trailingBlankLength(text))
        text.remove_suffix(length);
    return text;
}

} // namespace tavlo
