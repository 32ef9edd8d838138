/*
 * Converts between UTF-8 text and UTF-16 bytes in a byte order the caller names. Both directions
 * handle units as two separate bytes, so neither the machine's own byte order nor the alignment of
 * the data matters. Decoding gives up at the first malformed unit, while encoding goes through
 * codePoints, which has already put U+FFFD in place of bad input.
 */
#include "Platform/Text/UTF16.h"

#include "Platform/Text/UTF8.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace tavlo {

namespace {

// The index counts units, not bytes, and must be below half the size; nothing is checked here.
char16_t unitAt(std::span<const std::uint8_t> bytes, std::size_t index, ByteOrder order)
{
    const unsigned first = bytes[2 * index];
    const unsigned second = bytes[2 * index + 1];
    return static_cast<char16_t>(order == ByteOrder::bigEndian ? (first << 8) | second : (second << 8) | first);
}

void appendUnit(std::vector<std::uint8_t>& bytes, char16_t unit, ByteOrder order)
{
    const auto high = static_cast<std::uint8_t>(unit >> 8);
    const auto low = static_cast<std::uint8_t>(unit & 0xFF);
    bytes.push_back(order == ByteOrder::bigEndian ? high : low);
    bytes.push_back(order == ByteOrder::bigEndian ? low : high);
}

} // namespace

std::optional<std::string> decodedUTF16(std::span<const std::uint8_t> bytes, ByteOrder order)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const std::size_t units = bytes.size() / 2;
    std::string text;
    text.reserve(units);
    for (std::size_t index = 0; index < units; ++index) {
        const char16_t unit = unitAt(bytes, index, order);
        char32_t codePoint = unit;
        if (U16_IS_SURROGATE(unit)) {
            // The end test must come before the read of the next unit, or a lead surrogate in last
            // place would read past the bytes.
            if (!U16_IS_SURROGATE_LEAD(unit) || index + 1 == units || !U16_IS_TRAIL(unitAt(bytes, index + 1, order)))
                return std::nullopt;
            // For example, D83D and DE00 join to U+1F600; the extra increment below then skips the
            // trail unit.
            codePoint = static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, unitAt(bytes, index + 1, order)));
            ++index;
        }
        char encoded[U8_MAX_LENGTH];
        std::int32_t length = 0;
        U8_APPEND_UNSAFE(encoded, length, codePoint);
        text.append(encoded, static_cast<std::size_t>(length));
    }
    return text;
}

std::vector<std::uint8_t> encodedUTF16(std::string_view text, ByteOrder order)
{
    std::vector<std::uint8_t> bytes;
    // Enough for any text: one byte of UTF-8 becomes at most two here, and a four-byte sequence
    // becomes four.
    bytes.reserve(text.size() * 2);
    for (const char32_t codePoint : codePoints(text)) {
        if (codePoint > 0xFFFF) {
            appendUnit(bytes, static_cast<char16_t>(U16_LEAD(codePoint)), order);
            appendUnit(bytes, static_cast<char16_t>(U16_TRAIL(codePoint)), order);
        } else {
            appendUnit(bytes, static_cast<char16_t>(codePoint), order);
        }
    }
    return bytes;
}

} // namespace tavlo
