// UTF-16 offsets by walking the code points once.
#include "TavloDetection/UTF16Index.h"

#include "Platform/Text/UTF8.h"

#include <cassert>
#include <limits>

namespace tavlo {

namespace {

std::size_t unitsOf(char32_t codePoint)
{
    return codePoint > 0xFFFF ? 2 : 1;
}

} // namespace

std::size_t utf16Length(std::string_view text, std::size_t limit)
{
    std::size_t units = 0;
    // The loop has no step of its own: decodeCodePoint moves the offset forward. Bytes that do not
    // decode count as one U+FFFD.
    for (std::size_t offset = 0; offset < text.size() && units <= limit;)
        units += unitsOf(decodeCodePoint(text, offset).value_or(U'\uFFFD'));
    // A surrogate pair can jump past the limit: with a limit of 400, a count of 400 may become
    // 402, which is returned as 401.
    return std::min(units, limit + 1);
}

UTF16Index::UTF16Index(std::string_view text)
{
    unitOffsets_.reserve(text.size() + 1);
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        const char32_t codePoint = decodeCodePoint(text, offset).value_or(U'\uFFFD');
        // Every byte of a character maps to that character's first unit.
        unitOffsets_.insert(unitOffsets_.end(), offset - start, static_cast<std::uint32_t>(units_.size()));
        byteOffsets_.push_back(start);
        if (codePoint > 0xFFFF) {
            // 0xD7C0 is 0xD800 less 0x40, which takes off the 0x10000 offset in the same step:
            // U+1F600 gives 0xD83D and 0xDE00.
            units_.push_back(static_cast<char16_t>(0xD7C0 + (codePoint >> 10)));
            units_.push_back(static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF)));
            // The second half of a pair has no byte position, and this value marks it.
            byteOffsets_.push_back(std::numeric_limits<std::size_t>::max());
        } else {
            units_.push_back(static_cast<char16_t>(codePoint));
        }
    }
    // The closing entries let the end of the text be converted both ways.
    unitOffsets_.push_back(static_cast<std::uint32_t>(units_.size()));
    byteOffsets_.push_back(text.size());
}

std::size_t UTF16Index::unitOffset(std::size_t byteOffset) const
{
    assert(byteOffset < unitOffsets_.size());
    return unitOffsets_[byteOffset];
}

// Gives nothing for an offset past the end or between the halves of a pair.
std::optional<std::size_t> UTF16Index::byteOffset(std::size_t unitOffset) const
{
    if (unitOffset >= byteOffsets_.size() || byteOffsets_[unitOffset] == std::numeric_limits<std::size_t>::max())
        return std::nullopt;
    return byteOffsets_[unitOffset];
}

} // namespace tavlo
