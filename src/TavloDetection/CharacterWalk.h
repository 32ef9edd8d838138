// The characters (extended grapheme clusters) of a short text, one after the other, as the word
// tests of the detectors read them. Pure ASCII, the common case, is walked byte by byte (a
// carriage return and line feed stay one character) without asking ICU.
#pragma once

#include "Platform/Text/Characters.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tavlo {

class CharacterWalk {
public:
    // Reads the whole text once to see whether it is ASCII; the text must outlive the walk.
    explicit CharacterWalk(std::string_view text);

    std::optional<std::string_view> next();

private:
    std::string_view text_;
    std::size_t offset_ = 0;
    std::optional<CharacterIterator> characters_; // for text beyond ASCII
};

// The number of characters of a short text.
std::size_t characterLength(std::string_view text);

} // namespace tavlo
