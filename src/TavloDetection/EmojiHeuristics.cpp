// Emoji by character: a first scalar that shows as an emoji by default, or one that may show as
// an emoji and is made one by a marker or modifier after it (a keycap digit, a text-style symbol
// with the presentation selector).
#include "TavloDetection/EmojiHeuristics.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <algorithm>

namespace tavlo::EmojiHeuristics {

namespace {

constexpr std::size_t maximumEmoji = 64;

constexpr char32_t zeroWidthJoiner = 0x200D;
constexpr char32_t combiningEnclosingKeycap = 0x20E3;
constexpr char32_t emojiPresentationSelector = 0xFE0F;

bool isEmojiCharacter(std::string_view character)
{
    const std::u32string scalars = codePoints(character);
    if (hasEmojiPresentation(scalars.front()))
        return true;
    return isEmoji(scalars.front()) && scalars.size() >= 2 && (hasEmojiMarker(character) || hasEmojiModifier(character));
}

} // namespace

bool hasEmojiMarker(std::string_view character)
{
    return std::ranges::any_of(codePoints(character), [](char32_t scalar) {
        return scalar == zeroWidthJoiner || scalar == combiningEnclosingKeycap || scalar == emojiPresentationSelector;
    });
}

bool hasEmojiModifier(std::string_view character)
{
    return std::ranges::any_of(codePoints(character), isEmojiModifier);
}

bool isEmojiOnly(std::string_view text)
{
    std::size_t count = 0;
    CharacterIterator characters(text);
    while (std::optional<std::string_view> character = characters.next()) {
        if (isWhiteSpace(firstCodePoint(*character)))
            continue;
        if (!isEmojiCharacter(*character) || ++count > maximumEmoji)
            return false;
    }
    return count >= 1;
}

} // namespace tavlo::EmojiHeuristics
