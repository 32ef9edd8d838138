// Whether a copied text is nothing but emoji and white space: between 1 and 64 emoji characters
// (extended grapheme clusters), judged by the Unicode emoji properties of their scalars.
#pragma once

#include <string_view>

namespace tavlo::EmojiHeuristics {

bool isEmojiOnly(std::string_view text);

// Whether a character holds the zero width joiner, the combining enclosing keycap or the emoji
// presentation selector.
bool hasEmojiMarker(std::string_view character);
// Whether a character holds a skin-tone modifier.
bool hasEmojiModifier(std::string_view character);

} // namespace tavlo::EmojiHeuristics
