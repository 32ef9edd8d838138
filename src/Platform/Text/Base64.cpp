// Base64 by table, three bytes to four characters.
#include "Platform/Text/Base64.h"

#include <array>

namespace tavlo {

namespace {

// A character's position is its six-bit value: the encoder indexes this text and the decoder
// inverts it, so the order must not change.
constexpr std::string_view base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string base64Encoded(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups of three: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3) {
        std::uint32_t group = std::uint32_t(bytes[index]) << 16 | std::uint32_t(bytes[index + 1]) << 8 | bytes[index + 2];
        text += base64Alphabet[group >> 18 & 0x3F];
        text += base64Alphabet[group >> 12 & 0x3F];
        text += base64Alphabet[group >> 6 & 0x3F];
        text += base64Alphabet[group & 0x3F];
    }
    std::size_t rest = bytes.size() - index;
    if (rest == 0)
        return text;
    // One or two bytes remain; the bits they do not fill stay zero. The single byte 0x4D gives 19
    // and 16, so "TQ==".
    std::uint32_t group = std::uint32_t(bytes[index]) << 16;
    if (rest == 2)
        group |= std::uint32_t(bytes[index + 1]) << 8;
    text += base64Alphabet[group >> 18 & 0x3F];
    text += base64Alphabet[group >> 12 & 0x3F];
    text += rest == 2 ? base64Alphabet[group >> 6 & 0x3F] : '=';
    text += '=';
    return text;
}

std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text)
{
    static constexpr std::array<std::int8_t, 256> values = [] {
        std::array<std::int8_t, 256> table{};
        table.fill(-1);
        for (std::size_t index = 0; index < base64Alphabet.size(); ++index)
            table[static_cast<unsigned char>(base64Alphabet[index])] = static_cast<std::int8_t>(index);
        return table;
    }();
    // Empty text passes and decodes to an empty vector, not to none.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    // At most two "=" are taken off; a third stays in the data and fails the table lookup, as -1.
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::size_t dataLength = text.size() - padding;
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t index = 0; index < dataLength; ++index) {
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        std::int8_t value = values[static_cast<unsigned char>(text[index])];
        if (value < 0)
            return std::nullopt;
        // Old bits shift out at the top harmlessly, since only the lowest `bits` are still unread.
        // "TQ==" gathers 12 bits, 1232, and 1232 >> 4 yields 0x4D.
        group = group << 6 | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(group >> bits & 0xFF));
        }
    }
    return bytes;
}

} // namespace tavlo
