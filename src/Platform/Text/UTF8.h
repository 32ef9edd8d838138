// Checking and repairing UTF-8 that arrives from outside (pasteboard bytes, database BLOBs).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

// U+FFFD, which stands for each ill-formed sequence or unusable code point.
inline constexpr char32_t replacementCharacter = 0xFFFD;

bool isValidUTF8(std::string_view bytes);

// Whether the byte continues a multi-byte sequence (10xxxxxx) rather than starting a code point.
constexpr bool isUTF8ContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The code points of valid UTF-8 text: the bytes that start one.
std::size_t codePointCount(std::string_view text);

// The text with every ill-formed sequence replaced by U+FFFD; valid input comes back unchanged.
std::string repairedUTF8(std::string_view bytes);

// The first code point of a non-empty text; U+FFFD when the text starts with an ill-formed
// sequence.
char32_t firstCodePoint(std::string_view text);

// Decodes the code point that starts at `offset` and moves `offset` past it. An ill-formed
// sequence is consumed as one unit and gives none. `offset` must be below the text's size.
std::optional<char32_t> decodeCodePoint(std::string_view text, std::size_t& offset);

// Every code point of the text, ill-formed sequences as U+FFFD.
std::u32string codePoints(std::string_view text);

// Appends the UTF-8 bytes of a Unicode scalar value (not a surrogate, at most U+10FFFF).
void appendUTF8(std::string& text, char32_t scalar);

} // namespace tavlo
