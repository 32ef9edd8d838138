// Normalisation of a text before its hash: line endings become LF, and from the end of every line
// the characters are removed while they are white space that does not itself end a line (vertical
// tab, form feed, NEL and the Unicode line and paragraph separators stay).
#include "TavloSupport/TextHash.h"

#include "Platform/Crypto/Hasher.h"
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

// The normalised text fed to the hash in chunks, so that no copy of a large text is made.
class HashedText {
public:
    void append(std::string_view piece)
    {
        if (buffer_.size() + piece.size() > chunkBytes)
            flush();
        if (piece.size() >= chunkBytes)
            hasher_.update(bytesOf(piece));
        else
            buffer_.append(piece);
    }
    void push_back(char byte) { append(std::string_view(&byte, 1)); }
    Digest finish()
    {
        flush();
        return Digest(hasher_.finish());
    }

private:
    static constexpr std::size_t chunkBytes = 64 << 10;
    void flush()
    {
        hasher_.update(bytesOf(buffer_));
        buffer_.clear();
    }

    Hasher hasher_{HashAlgorithm::sha256};
    std::string buffer_;
};

// Walks the characters that `nextCharacter` yields (views into `text`, in order) and appends the
// text without each line's trailing blanks to `result`. A line feed is always a character of its
// own, so one walk over the whole text finds every line's end.
template <typename NextCharacter> void appendLinesTrimmed(std::string_view text, HashedText& result, NextCharacter nextCharacter)
{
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
}

void appendLinesTrimmed(std::string_view text, HashedText& result)
{
    // Once CR is gone, every byte of ASCII text is a character of its own; only other text needs
    // the grapheme-cluster walk, which costs far more per byte.
    if (std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        std::size_t offset = 0;
        appendLinesTrimmed(text, result, [&]() -> std::optional<std::string_view> {
            if (offset == text.size())
                return std::nullopt;
            return text.substr(offset++, 1);
        });
        return;
    }
    CharacterIterator characters(text);
    appendLinesTrimmed(text, result, [&] { return characters.next(); });
}

} // namespace

Digest digest(std::string_view text)
{
    HashedText result;
    // Without CR the line endings are already LF: the text is read where it lies.
    if (text.find('\r') == std::string_view::npos)
        appendLinesTrimmed(text, result);
    else
        appendLinesTrimmed(withLineFeeds(text), result);
    return result.finish();
}

} // namespace tavlo::TextHash
