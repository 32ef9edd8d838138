// Which snippet a name in a {snippet:Name} placeholder means, among a list of snippets.
//
// Four rules are tried in order, and the first that matches any snippet decides: the title equal
// to the name as written; the keyword equal to the name as a keyword (with the prefix ";", ";sig"
// and " sig " mean "sig"); the title equal once both are folded (case, accents, width); the keyword equal once both
// are folded. Among the snippets a rule matches, the most used wins, and of equally used ones the
// first in the list. The answer is the same for the same list and name.
#pragma once

#include "TavloDomain/Snippet.h"
#include "TavloDomain/TemplateRendering.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class SnippetLookup {
public:
    // `prefix` is the user's keyword prefix.
    SnippetLookup(std::vector<Snippet> snippets, std::string prefix) : snippets_(std::move(snippets)), prefix_(std::move(prefix)) { }

    const std::vector<Snippet>& snippets() const { return snippets_; }

    // The snippet the name means, or none.
    const Snippet* snippet(std::string_view name) const;
    // Its body, or none: the text a {snippet:...} placeholder includes.
    std::optional<std::string> source(const std::string& name) const;
    // `source` as the parser's resolver; the lookup must outlive the parse it is handed to.
    TemplateRendering::SnippetResolver resolver() const;

private:
    std::vector<Snippet> snippets_;
    std::string prefix_;
};

} // namespace tavlo
