// Grapheme walks of query texts.
#include "TavloSearch/QueryText.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

namespace tavlo::QueryText {

std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> result;
    // In ASCII text every byte is a character of its own except CR LF, which is one; names and
    // keywords are mostly ASCII, and this spares them the break iterator.
    if (ASCIIBytes::isASCII(text)) {
        result.reserve(text.size());
        for (std::size_t index = 0; index < text.size(); ++index) {
            const bool crlf = text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n';
            result.push_back(text.substr(index, crlf ? 2 : 1));
            index += crlf ? 1 : 0;
        }
        return result;
    }
    CharacterIterator iterator(text);
    while (auto character = iterator.next())
        result.push_back(*character);
    return result;
}

bool isWhiteSpace(std::string_view character)
{
    return !character.empty() && tavlo::isWhiteSpace(firstCodePoint(character));
}

std::vector<std::string_view> pieces(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> result;
    std::size_t pieceStart = 0;
    auto takePiece = [&](std::size_t end) {
        if (end > pieceStart)
            result.push_back(text.substr(pieceStart, end - pieceStart));
    };
    for (std::string_view character : characters(text)) {
        if (character != separator)
            continue;
        const auto offset = static_cast<std::size_t>(character.data() - text.data());
        takePiece(offset);
        pieceStart = offset + character.size();
    }
    takePiece(text.size());
    return result;
}

} // namespace tavlo::QueryText
