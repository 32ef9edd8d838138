// Positions in UTF-16 code units, which the data detector's ranges and limits count, beside the
// UTF-8 byte offsets of our texts.
//
// An ill-formed UTF-8 sequence counts as one U+FFFD, as ICU converts it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// The UTF-16 length of the text, counted only up to `limit` + 1: a longer text gives `limit` + 1,
// after reading no more of it than that.
std::size_t utf16Length(std::string_view text, std::size_t limit);

// The UTF-16 form of one short text with the offsets of both forms.
class UTF16Index {
public:
    explicit UTF16Index(std::string_view text);

    const std::u16string& units() const { return units_; }

    // The unit offset of a byte offset that starts a code point (or ends the text).
    std::size_t unitOffset(std::size_t byteOffset) const;
    // The byte offset of a unit offset; none inside a surrogate pair or past the end.
    std::optional<std::size_t> byteOffset(std::size_t unitOffset) const;

private:
    std::u16string units_;
    // For each unit offset, the byte offset it starts at; SIZE_MAX for the second unit of a pair.
    std::vector<std::size_t> byteOffsets_;
    // For each byte offset, the unit offset of the code point that contains it.
    std::vector<std::uint32_t> unitOffsets_;
};

} // namespace tavlo
