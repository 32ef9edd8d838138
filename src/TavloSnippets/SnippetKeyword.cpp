// Keyword rules over the search folding and the text layer's characters.
#include "TavloSnippets/SnippetKeyword.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloSnippets/CanonicalText.h"
#include "TavloSupport/SearchText.h"

#include <algorithm>

namespace tavlo::SnippetKeyword {

namespace {

// Looks at the first code point of each character, so a space that carries a combining mark still
// counts. "sig a" is found out at its fourth character.
bool holdsWhiteSpace(std::string_view keyword)
{
    CharacterIterator characters(keyword);
    while (const std::optional<std::string_view> character = characters.next()) {
        if (isWhiteSpace(firstCodePoint(*character)))
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> normalize(std::string_view text, std::string_view prefix)
{
    std::string_view keyword = trimmed(text, isWhiteSpace);
    // startsWithPrefix is false for an empty prefix, which is what ends this loop; removing
    // nothing would otherwise go on forever. With ";", the text " ;;sig " is trimmed to ";;sig"
    // and then cut twice to "sig".
    while (startsWithPrefix(keyword, prefix))
        keyword.remove_prefix(prefix.size());
    if (keyword.empty())
        return std::nullopt;
    return std::string(keyword);
}

bool startsWithPrefix(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.starts_with(prefix);
}

Validation validate(std::string_view keyword, std::string_view prefix, const std::optional<SnippetID>& owner,
                    std::span<const Snippet> snippets)
{
    const std::optional<std::string> normalized = normalize(keyword, prefix);
    if (!normalized)
        return {Validation::Empty{}};
    if (holdsWhiteSpace(*normalized))
        return {Validation::ContainsWhitespace{}};
    // Counted after the prefix is gone: 32 characters pass and 33 do not, however many bytes they
    // take.
    if (characterCount(*normalized) > maximumLength)
        return {Validation::TooLong{}};
    // The search normalizes its argument again, which changes nothing here: the keyword has no
    // white space left and no prefix at its start.
    const Snippet* holder = snippet(*normalized, prefix, snippets);
    // An empty owner equals no id, so a new snippet conflicts with any holder, while a snippet
    // being edited may keep its own keyword.
    if (!holder || holder->id == owner)
        return {Validation::Valid{*normalized}};
    return {Validation::Taken{holder->id}};
}

const Snippet* snippet(std::string_view keyword, std::string_view prefix, std::span<const Snippet> snippets)
{
    const std::optional<std::string> normalized = normalize(keyword, prefix);
    if (!normalized)
        return nullptr;
    // The whole list is tried for an exact match before folding counts: with "Sig" stored ahead of
    // "sig", looking for "sig" gives the second. The result points into the caller's list and is
    // valid only as long as that is.
    const auto exact = std::find_if(snippets.begin(), snippets.end(), [&](const Snippet& candidate) {
        return candidate.abbreviation && canonicallyEqual(*candidate.abbreviation, *normalized);
    });
    if (exact != snippets.end())
        return &*exact;
    const std::string folded = SearchText::normalized(*normalized);
    const auto similar = std::find_if(snippets.begin(), snippets.end(), [&](const Snippet& candidate) {
        return candidate.abbreviation && SearchText::normalized(*candidate.abbreviation) == folded;
    });
    return similar == snippets.end() ? nullptr : &*similar;
}

} // namespace tavlo::SnippetKeyword
