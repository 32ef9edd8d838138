// Terms of a snippet query and the in-memory test of a snippet's tokens.
#include "TavloStorage/SnippetTextMatcher.h"

#include "TavloStorage/FullTextQuery.h"
#include "TavloStorage/WordCharacters.h"
#include "TavloSupport/SearchText.h"

#include <cassert>

namespace tavlo {

namespace {

// Whether the term's tokens stand in the text's tokens as one run starting at `start`.
bool occursAt(const SnippetTextMatcher::Term& term, const std::vector<std::string>& textTokens, std::size_t start)
{
    // Relies on the caller for both bounds: an empty term would wrap this subtraction, and start
    // plus the term's length must not pass the end of textTokens.
    std::size_t last = term.tokens.size() - 1;
    for (std::size_t offset = 0; offset <= last; ++offset) {
        const std::string& wanted = term.tokens[offset];
        const std::string& found = textTokens[start + offset];
        // For the term [e, mail], the text tokens [e, mailbox] are enough while the term is open,
        // but a closed phrase needs exactly [e, mail]. The tokens before the last must be equal in
        // either case.
        bool isPrefixEnough = offset == last && !term.exact;
        if (isPrefixEnough ? !found.starts_with(wanted) : found != wanted)
            return false;
    }
    return true;
}

bool occurs(const SnippetTextMatcher::Term& term, const std::vector<std::string>& textTokens)
{
    assert(!term.tokens.empty());
    if (term.tokens.size() > textTokens.size())
        return false;
    // Two term tokens in three text tokens are tried at starts 0 and 1; the condition keeps
    // occursAt from reading past the end.
    for (std::size_t start = 0; start + term.tokens.size() <= textTokens.size(); ++start) {
        if (occursAt(term, textTokens, start))
            return true;
    }
    return false;
}

} // namespace

SnippetTextMatcher::SnippetTextMatcher(std::string_view query)
{
    for (const FullTextQuery::Term& raw : FullTextQuery::terms(query)) {
        std::vector<std::string> tokens = tokenize(SearchText::normalized(raw.text));
        if (tokens.empty())
            continue;
        // A phrase whose closing quote is not typed yet still matches by the beginning of its last
        // word.
        terms_.push_back(Term{.tokens = std::move(tokens), .exact = raw.isPhrase && raw.isClosed, .negated = raw.isNegated});
    }
}

std::vector<std::string> SnippetTextMatcher::tokenize(std::string_view normalizedText)
{
    std::vector<std::string> tokens;
    // Each run is copied into a string of its own, because the constructor and documentMatches
    // pass a temporary text that is gone once their statement ends.
    for (std::string_view run : WordCharacters::runs(normalizedText))
        tokens.emplace_back(run);
    return tokens;
}

bool SnippetTextMatcher::matches(const std::vector<std::string>& textTokens) const
{
    for (const Term& term : terms_) {
        // One comparison serves both kinds: a plain term fails when absent (false == false), a
        // negated one when present (true == true).
        if (occurs(term, textTokens) == term.negated)
            return false;
    }
    return true;
}

} // namespace tavlo
