// Characters of ASCII text by bytes, of other text through the text layer's iterator.
#include "TavloDetection/CharacterWalk.h"

#include "Platform/Text/ASCIIBytes.h"

#include <algorithm>

namespace tavlo {

CharacterWalk::CharacterWalk(std::string_view text) : text_(text)
{
    // The choice is made once for the whole text: a single byte beyond ASCII sends all of it
    // through the iterator, and the byte offset then stays unused.
    if (std::ranges::any_of(text, ASCIIBytes::isNonASCII))
        characters_.emplace(text);
}

std::optional<std::string_view> CharacterWalk::next()
{
    if (characters_)
        return characters_->next();
    if (offset_ >= text_.size())
        return std::nullopt;
    // starts_with also copes with a carriage return as the last byte, which is then a character
    // alone.
    const std::size_t length = text_.substr(offset_).starts_with("\r\n") ? 2 : 1;
    const std::string_view character = text_.substr(offset_, length);
    offset_ += length;
    return character;
}

std::size_t characterLength(std::string_view text)
{
    std::size_t count = 0;
    CharacterWalk walk(text);
    while (walk.next())
        ++count;
    return count;
}

} // namespace tavlo
