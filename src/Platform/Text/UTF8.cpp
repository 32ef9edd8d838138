// UTF-8 validation and repair with ICU's decoding macros, which follow the Unicode standard's
// rules for ill-formed sequences (one U+FFFD per maximal invalid subpart).
#include "Platform/Text/UTF8.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace tavlo {

namespace {

constexpr std::string_view replacementCharacterUTF8 = "\xEF\xBF\xBD";

} // namespace

// Each well-formed code point has exactly one byte that is not a continuation byte, so nothing
// needs decoding: "é" is two bytes and counts as 1. In ill-formed text the count can differ from
// the length of codePoints.
std::size_t codePointCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) { return !isUTF8ContinuationByte(byte); }));
}

bool isValidUTF8(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    int32_t length = static_cast<int32_t>(bytes.size());
    assert(bytes.size() <= INT32_MAX);
    for (int32_t offset = 0; offset < length;) {
        UChar32 codePoint;
        // Moves the offset past what it read, at least one byte even when ill-formed, so the loop
        // needs no increment. A negative code point marks an ill-formed sequence.
        U8_NEXT(data, offset, length, codePoint);
        if (codePoint < 0)
            return false;
    }
    return true;
}

std::string repairedUTF8(std::string_view bytes)
{
    // Well-formed text is copied whole; only damaged text is walked a second time.
    if (isValidUTF8(bytes))
        return std::string(bytes);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    int32_t length = static_cast<int32_t>(bytes.size());
    std::string repaired;
    // A replacement takes three bytes and may stand for a single one, so the result can outgrow
    // the input; the spare 8 bytes cover four such cases before the string has to grow.
    repaired.reserve(bytes.size() + 8);
    for (int32_t offset = 0; offset < length;) {
        int32_t start = offset;
        UChar32 codePoint;
        U8_NEXT(data, offset, length, codePoint);
        // The offset is already past the bad bytes: E2 82 41 gives one U+FFFD for the first two
        // bytes, then "A".
        if (codePoint < 0)
            repaired.append(replacementCharacterUTF8);
        else
            repaired.append(bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start)));
    }
    return repaired;
}

char32_t firstCodePoint(std::string_view text)
{
    assert(!text.empty());
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    int32_t offset = 0;
    UChar32 codePoint;
    // Four bytes hold the longest UTF-8 sequence, so the cap loses nothing and keeps the length
    // within 32 bits.
    U8_NEXT(data, offset, static_cast<int32_t>(std::min<std::size_t>(text.size(), 4)), codePoint);
    return codePoint < 0 ? U'\uFFFD' : static_cast<char32_t>(codePoint);
}

// The offset moves on even when the result is none, so a caller can loop over damaged text and
// still reach the end. It must be before the end on entry.
std::optional<char32_t> decodeCodePoint(std::string_view text, std::size_t& offset)
{
    assert(offset < text.size());
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    // ICU's offsets are 32-bit; a window around the offset keeps huge texts safe.
    const std::size_t window = std::min<std::size_t>(text.size() - offset, 4);
    int32_t consumed = 0;
    UChar32 codePoint;
    U8_NEXT(data + offset, consumed, static_cast<int32_t>(window), codePoint);
    offset += static_cast<std::size_t>(consumed);
    if (codePoint < 0)
        return std::nullopt;
    return static_cast<char32_t>(codePoint);
}

std::u32string codePoints(std::string_view text)
{
    std::u32string decoded;
    // Each step uses up at least one byte, so the byte count is an upper bound on the code points.
    decoded.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();)
        decoded.push_back(decodeCodePoint(text, offset).value_or(U'\uFFFD'));
    return decoded;
}

void appendUTF8(std::string& text, char32_t scalar)
{
    // The macro below does not check its input, and a surrogate would be written as ill-formed
    // UTF-8, so callers must pass a Unicode scalar value.
    assert(scalar <= 0x10FFFF && (scalar < 0xD800 || scalar > 0xDFFF));
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(scalar));
    text.append(bytes, static_cast<std::size_t>(length));
}

} // namespace tavlo
