/*
 * Converts text between a pasteboard type's bytes and UTF-8, choosing the encoding from the type
 * string alone. Reading and writing test the same two UTF-16 types, so a new encoding needs a
 * branch in both. A type that neither test matches falls through to UTF-8, without an error.
 */
#include "TavloCapture/PasteboardText.h"

#include "Platform/Text/UTF16.h"
#include "Platform/Text/UTF8.h"

namespace tavlo::PasteboardText {

namespace {

constexpr std::uint8_t bigEndianMark[] = {0xFE, 0xFF};
constexpr std::uint8_t littleEndianMark[] = {0xFF, 0xFE};

// The size is tested first, so empty or one-byte data is never indexed.
bool startsWith(ByteView data, const std::uint8_t (&mark)[2])
{
    return data.size() >= 2 && data[0] == mark[0] && data[1] == mark[1];
}

} // namespace

std::optional<std::string> decoded(std::string_view type, ByteView data)
{
    if (type == utf16PlainTextType)
        return decodedUTF16(data, ByteOrder::littleEndian);
    if (type == utf16ExternalPlainTextType) {
        // The mark is cut off before decoding, so FF FE 41 00 gives "A" with no U+FEFF in front.
        if (startsWith(data, littleEndianMark))
            return decodedUTF16(data.subspan(2), ByteOrder::littleEndian);
        if (startsWith(data, bigEndianMark))
            return decodedUTF16(data.subspan(2), ByteOrder::bigEndian);
        return decodedUTF16(data, ByteOrder::bigEndian);
    }
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (!isValidUTF8(text))
        return std::nullopt;
    return std::string(text);
}

std::vector<std::uint8_t> encoded(std::string_view type, std::string_view text)
{
    if (type == utf16PlainTextType)
        return encodedUTF16(text, ByteOrder::littleEndian);
    if (type == utf16ExternalPlainTextType) {
        std::vector<std::uint8_t> bytes(std::begin(bigEndianMark), std::end(bigEndianMark));
        const std::vector<std::uint8_t> units = encodedUTF16(text, ByteOrder::bigEndian);
        bytes.insert(bytes.end(), units.begin(), units.end());
        return bytes;
    }
    // The bytes are copied as they come, without a validity check.
    return {text.begin(), text.end()};
}

} // namespace tavlo::PasteboardText
