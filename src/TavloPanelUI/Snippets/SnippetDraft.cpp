#include "TavloPanelUI/Snippets/SnippetDraft.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/Trimming.h"
#include "TavloSnippets/SnippetKeyword.h"

#include <algorithm>

namespace tavlo {
namespace {

template <typename ID> void toggle(std::vector<ID>& list, const ID& id)
{
    if (const auto found = std::ranges::find(list, id); found != list.end())
        list.erase(found);
    else
        list.push_back(id);
}

} // namespace

SnippetDraft SnippetDraft::of(const Snippet& snippet, std::string_view prefix)
{
    return {snippet.title, snippet.body, normalizedKeyword(snippet.abbreviation.value_or(""), prefix), snippet.pinboards, snippet.tags};
}

std::string SnippetDraft::normalizedKeyword(std::string_view keyword, std::string_view prefix)
{
    return SnippetKeyword::normalize(keyword, prefix).value_or("");
}

bool SnippetDraft::keywordIsMalformed(std::string_view prefix) const
{
    const std::string word = normalizedKeyword(keyword, prefix);
    if (word.empty())
        return false;
    const std::vector<std::uint32_t> starts = characterStarts(word);
    if (starts.size() - 1 > keywordMaximumLength)
        return true;
    for (std::size_t index = 0; index + 1 < starts.size(); ++index) {
        if (isWhiteSpaceCharacter(std::string_view(word).substr(starts[index], starts[index + 1] - starts[index])))
            return true;
    }
    return false;
}

bool SnippetDraft::hasTitleAndBody() const
{
    return !trimmedWhiteSpace(title).empty() && !trimmedWhiteSpace(body).empty();
}

Snippet SnippetDraft::snippet(const Snippet& opened, std::string_view prefix) const
{
    Snippet result = opened;
    result.title = std::string(trimmedWhiteSpace(title));
    result.body = body;
    const std::string word = normalizedKeyword(keyword, prefix);
    result.abbreviation = word.empty() ? std::nullopt : std::optional(word);
    result.pinboards = pinboards;
    result.tags = tags;
    return result;
}

void SnippetDraft::togglePinboard(const PinboardID& board)
{
    toggle(pinboards, board);
}

void SnippetDraft::toggleTag(const TagID& tag)
{
    toggle(tags, tag);
}

} // namespace tavlo
