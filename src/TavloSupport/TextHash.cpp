// Normalisation of a text before its hash: line endings become LF, and from the end of every line
// the characters are removed while they are white space that does not itself end a line (vertical
// tab, form feed, NEL and the Unicode line and paragraph separators stay).
#include "TavloSupport/TextHash.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <algorithm>
#include <optional>

namespace tavlo::TextHash {

namespace {

std::string withLineFeeds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '\r') {
            result.push_back(text[index]);
            continue;
        }
        result.push_back('\n');
        if (index + 1 < text.size() && text[index + 1] == '\n')
            ++index;
    }
    return result;
}

// A character counts by its first code point, so a blank carrying a combining mark is trimmed
// whole.
bool isTrailingBlank(std::string_view character)
{
    // The only ASCII white space that does not end a line: tab and space.
    if (character.size() == 1)
        return character[0] == ' ' || character[0] == '\t';
    char32_t first = firstCodePoint(character);
    return isWhiteSpace(first) && !isNewline(first);
}

// Walks the characters that `nextCharacter` yields (views into `text`, in order). A line feed is
// always a character of its own, so one walk over the whole text finds every line's end.
template <typename NextCharacter> std::string withLinesTrimmed(std::string_view text, NextCharacter nextCharacter)
{
    std::string result;
    result.reserve(text.size());
    std::size_t lineStart = 0;
    std::size_t keptEnd = 0;
    while (std::optional<std::string_view> character = nextCharacter()) {
        std::size_t start = static_cast<std::size_t>(character->data() - text.data());
        std::size_t end = start + character->size();
        if (*character == "\n") {
            result.append(text.substr(lineStart, keptEnd - lineStart));
            result.push_back('\n');
            lineStart = end;
            keptEnd = end;
        } else if (!isTrailingBlank(*character)) {
            keptEnd = end;
        }
    }
    result.append(text.substr(lineStart, keptEnd - lineStart));
    return result;
}

std::string withLinesTrimmed(std::string_view text)
{
    // Once CR is gone, every byte of ASCII text is a character of its own; only other text needs
    // the grapheme-cluster walk, which costs far more per byte.
    if (std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        std::size_t offset = 0;
        return withLinesTrimmed(text, [&]() -> std::optional<std::string_view> {
            if (offset == text.size())
                return std::nullopt;
            return text.substr(offset++, 1);
        });
    }
    CharacterIterator characters(text);
    return withLinesTrimmed(text, [&] { return characters.next(); });
}

} // namespace

Digest digest(std::string_view text)
{
    return Digest::sha256(withLinesTrimmed(withLineFeeds(text)));
}

} // namespace tavlo::TextHash
