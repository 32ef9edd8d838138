/*
 * Turns a query into normalised words and finds them in a text by comparing whole characters. The
 * text is folded one character at a time, each folded character remembering its source, so that
 * matches can be carried back to byte offsets of the text as it stands. Terms given to ranges must
 * already be in the normalised form that terms returns, since ranges folds only the text.
 */
#include "TavloPreviews/MatchRanges.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloSupport/SearchText.h"

#include <algorithm>

namespace tavlo::MatchRanges {

namespace {

// The characters of a text as byte ranges: starts[i] to starts[i + 1].
std::vector<std::uint32_t> startsOf(std::string_view text)
{
    // When every byte is a character the boundaries are simply 0 to the size: "abc" gives 0, 1, 2,
    // 3. The closing entry matters, as callers take a character's end from the next start.
    if (!isEveryByteACharacter(text))
        return characterStarts(text);
    std::vector<std::uint32_t> starts(text.size() + 1);
    for (std::size_t index = 0; index <= text.size(); ++index)
        starts[index] = static_cast<std::uint32_t>(index);
    return starts;
}

// A character's normalised form. An ASCII character needs only lower-casing, which spares the
// folding of every letter of a long text.
std::string normalizedCharacter(std::string_view character)
{
    if (character.size() == 1 && static_cast<unsigned char>(character.front()) < 0x80) {
        const char byte = character.front();
        return std::string(1, byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte);
    }
    return SearchText::normalized(character);
}

// The views point into the text, which must outlive them.
std::vector<std::string_view> charactersOf(std::string_view text)
{
    const std::vector<std::uint32_t> starts = startsOf(text);
    std::vector<std::string_view> characters;
    characters.reserve(starts.size() - 1);
    for (std::size_t index = 0; index + 1 < starts.size(); ++index)
        characters.push_back(text.substr(starts[index], starts[index + 1] - starts[index]));
    return characters;
}

} // namespace

std::vector<std::string> terms(std::string_view query)
{
    // The pieces and pieceStart point into this copy, so it has to live until the last piece is
    // finished.
    const std::string repaired = repairedUTF8(query);
    std::vector<std::string> terms;
    std::string_view piece;
    const char* pieceStart = nullptr;
    // Does nothing when no piece is open, which covers leading, trailing and repeated white space.
    auto finishPiece = [&](const char* end) {
        if (!pieceStart)
            return;
        piece = std::string_view(pieceStart, static_cast<std::size_t>(end - pieceStart));
        pieceStart = nullptr;
        // Tested with the quotes still on, so a quoted "-draft" is not taken for an exclusion.
        if (piece.find(':') != std::string_view::npos || piece.front() == '#' || piece.front() == '-')
            return;
        // Quotes are stripped only from the ends. A quoted phrase of two words was already split
        // at the space, so each word becomes a term of its own.
        const std::size_t first = piece.find_first_not_of('"');
        if (first == std::string_view::npos)
            return;
        const std::size_t last = piece.find_last_not_of('"');
        std::string term = SearchText::normalized(piece.substr(first, last - first + 1));
        if (!term.empty())
            terms.push_back(std::move(term));
    };
    for (const std::string_view character : charactersOf(repaired)) {
        if (isWhiteSpace(firstCodePoint(character))) {
            finishPiece(character.data());
            continue;
        }
        if (!pieceStart)
            pieceStart = character.data();
    }
    // The last word has no white space after it to close it.
    finishPiece(repaired.data() + repaired.size());
    return terms;
}

std::vector<MatchRange> ranges(const std::vector<std::string>& terms, std::string_view text)
{
    std::vector<std::vector<std::string_view>> termCharacters;
    for (const std::string& term : terms)
        if (!term.empty())
            termCharacters.push_back(charactersOf(term));
    // Ill-formed text gets no ranges: repairing it could shift the bytes that the offsets refer
    // to.
    if (termCharacters.empty() || text.empty() || !isValidUTF8(text))
        return {};
    const std::string normalizedText = SearchText::normalized(text);
    // A quick search that spares a text without any term the folding below. A hit here is not yet
    // a match, because the loop below compares whole characters.
    const bool anyOccurs = std::any_of(terms.begin(), terms.end(), [&](const std::string& term) {
        return !term.empty() && normalizedText.find(term) != std::string::npos;
    });
    if (!anyOccurs)
        return {};

    // The folded characters, each with the source character it came from (its index in `starts`).
    const std::vector<std::uint32_t> starts = startsOf(text);
    std::vector<std::string> folded;
    // Runs parallel to folded. A source character that folds to several has its index here several
    // times.
    std::vector<std::size_t> owners;
    folded.reserve(starts.size());
    owners.reserve(starts.size());
    for (std::size_t index = 0; index + 1 < starts.size(); ++index) {
        const std::string normalized = normalizedCharacter(text.substr(starts[index], starts[index + 1] - starts[index]));
        for (const std::string_view character : charactersOf(normalized)) {
            folded.emplace_back(character);
            owners.push_back(index);
        }
    }

    std::vector<bool> marked(folded.size(), false);
    for (const auto& term : termCharacters) {
        const std::size_t length = term.size();
        if (length > folded.size())
            continue;
        // Jumping past a match keeps one term's matches apart: "aa" in "aaa" marks the first two
        // characters and leaves the third.
        for (std::size_t position = 0; position + length <= folded.size();) {
            if (std::equal(term.begin(), term.end(), folded.begin() + static_cast<std::ptrdiff_t>(position))) {
                std::fill_n(marked.begin() + static_cast<std::ptrdiff_t>(position), length, true);
                position += length;
            } else {
                ++position;
            }
        }
    }

    std::vector<MatchRange> ranges;
    for (std::size_t position = 0; position < folded.size();) {
        if (!marked[position]) {
            ++position;
            continue;
        }
        const std::size_t runStart = position;
        while (position < folded.size() && marked[position])
            ++position;
        // The end is the start of the character after the last owner. With "é" stored as two
        // bytes, "Café" has starts 0, 1, 2, 3, 5, and the term "fe" gives 2 to 5.
        const MatchRange range{starts[owners[runStart]], starts[owners[position - 1] + 1]};
        // Two runs can share a source character that folded to several, with an unmarked one
        // between them; joining them keeps the ranges sorted and apart.
        if (!ranges.empty() && ranges.back().end >= range.begin)
            ranges.back().end = std::max(ranges.back().end, range.end);
        else
            ranges.push_back(range);
    }
    return ranges;
}

} // namespace tavlo::MatchRanges
