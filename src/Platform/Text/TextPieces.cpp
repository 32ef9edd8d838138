// Splitting by plain searches for the separator; pieces are views into the text.
#include "Platform/Text/TextPieces.h"

#include <algorithm>

namespace tavlo {

std::vector<std::string_view> splitPieces(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Two separators side by side give an empty piece: in "a,,b" the second search starts at 2 and
    // finds 2, so the piece has length 0.
    for (std::size_t found = text.find_first_of(separators); found != std::string_view::npos;
         found = text.find_first_of(separators, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    // Pushed even when nothing follows the last separator: a start equal to the size is valid for
    // substr and gives an empty view.
    pieces.push_back(text.substr(start));
    return pieces;
}

// Unlike splitPieces, the result can have no pieces at all, as for "" or ",,".
std::vector<std::string_view> nonEmptyPieces(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces = splitPieces(text, separators);
    std::erase_if(pieces, [](std::string_view piece) { return piece.empty(); });
    return pieces;
}

std::vector<std::string_view> piecesBetween(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos; found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        // Skipping the whole separator rules out overlap: "a:::b" cut at "::" gives "a" and ":b".
        // An empty separator would never move the start, and the loop would not end.
        start = found + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string replacedAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        result.append(text.substr(start, found - start)).append(to);
        // The search goes on in the source, not in the result, so text that was put in is never
        // searched: replacing "a" by "aa" ends.
        start = found + from.size();
    }
    return result.append(text.substr(start));
}

std::string joinedPieces(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string text;
    for (const std::string& piece : pieces) {
        // Tests the text so far, not the position: "", "a", "", "b" joined with "," give "a,,b".
        if (!text.empty())
            text += separator;
        text += piece;
    }
    return text;
}

} // namespace tavlo
