// The lookup rules, each a pass over the list.
#include "TavloSnippets/SnippetLookup.h"

#include "TavloSnippets/CanonicalText.h"
#include "TavloSnippets/SnippetKeyword.h"
#include "TavloSupport/SearchText.h"

#include <functional>

namespace tavlo {

namespace {

// The most used snippet the rule matches, the first of equals; none when it matches none.
const Snippet* mostUsedMatch(const std::vector<Snippet>& snippets, const std::function<bool(const Snippet&)>& matches)
{
    const Snippet* best = nullptr;
    for (const Snippet& candidate : snippets) {
        // The strict comparison keeps the earlier of equals: with use counts 3, 5 and 5 the second
        // snippet wins.
        if (matches(candidate) && (!best || candidate.useCount > best->useCount))
            best = &candidate;
    }
    return best;
}

} // namespace

const Snippet* SnippetLookup::snippet(std::string_view name) const
{
    // The name is compared as typed, prefix included, so with the prefix ";" a snippet titled
    // ";sig" comes before one whose keyword is "sig".
    if (const Snippet* byTitle =
            mostUsedMatch(snippets_, [&](const Snippet& candidate) { return canonicallyEqual(candidate.title, name); }))
        return byTitle;
    // A name that is only white space or prefix has no keyword form and goes straight to the
    // folded titles.
    if (const std::optional<std::string> keyword = SnippetKeyword::normalize(name, prefix_)) {
        const auto hasKeyword = [&](const Snippet& candidate) {
            return candidate.abbreviation && canonicallyEqual(*candidate.abbreviation, *keyword);
        };
        if (const Snippet* byKeyword = mostUsedMatch(snippets_, hasKeyword))
            return byKeyword;
    }
    const std::string folded = SearchText::normalized(name);
    if (const Snippet* byFoldedTitle =
            mostUsedMatch(snippets_, [&](const Snippet& candidate) { return SearchText::normalized(candidate.title) == folded; }))
        return byFoldedTitle;
    // Tested only after the titles: a name that folds to nothing may still match a title that does
    // too, but it never matches a keyword.
    if (folded.empty())
        return nullptr;
    return mostUsedMatch(snippets_, [&](const Snippet& candidate) {
        return candidate.abbreviation && SearchText::normalized(*candidate.abbreviation) == folded;
    });
}

// Returns a copy of the body, so the text does not depend on the lookup, unlike the pointer from
// `snippet`.
std::optional<std::string> SnippetLookup::source(const std::string& name) const
{
    const Snippet* found = snippet(name);
    if (!found)
        return std::nullopt;
    return found->body;
}

TemplateRendering::SnippetResolver SnippetLookup::resolver() const
{
    return [this](const std::string& name) { return source(name); };
}

} // namespace tavlo
