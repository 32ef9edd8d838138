// Decoding and trimming of representation text.
#include "TavloStorage/RepresentationText.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <algorithm>

namespace tavlo::RepresentationText {

namespace {

// General category Cc: C0 controls, DEL and C1 controls.
bool isControl(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

bool isTrimmed(char32_t codePoint)
{
    return isWhiteSpace(codePoint) || isControl(codePoint);
}

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length of the first code point's sequence; ill-formed bytes count one at a time.
std::size_t firstSequenceLength(std::string_view text)
{
    std::size_t length = 1;
    while (length < text.size() && length < 4 && isContinuationByte(text[length]))
        ++length;
    return length;
}

} // namespace

bool isPlainTextType(std::string_view type)
{
    return std::find(plainTextTypes.begin(), plainTextTypes.end(), type) != plainTextTypes.end();
}

std::string decoded(ByteView bytes)
{
    return repairedUTF8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string_view trimmedOfBlanksAndControls(std::string_view text)
{
    while (!text.empty() && isTrimmed(firstCodePoint(text)))
        text.remove_prefix(firstSequenceLength(text));
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 && isContinuationByte(text[start]))
            --start;
        const std::string_view last = text.substr(start);
        if (firstSequenceLength(last) != last.size() || !isTrimmed(firstCodePoint(last)))
            break;
        text.remove_suffix(last.size());
    }
    return text;
}

} // namespace tavlo::RepresentationText
