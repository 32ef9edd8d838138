// The text typed to find snippets, cut into terms of normalised word tokens, and the test of a
// snippet's own text against them.
//
// A term is a word, a quoted phrase or a negated term of the query (FullTextQuery::terms); its
// tokens are the runs of letters and digits of its normalised text, so "e-mail" is the one term
// [e, mail] and "don't" the term [don, t]. A term occurs in a text when its tokens stand there as one
// consecutive run, the last token only needing to begin the text's token unless the term is an
// exact (closed) phrase.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class SnippetTextMatcher {
public:
    struct Term {
        std::vector<std::string> tokens; // never empty
        bool exact = false; // a quoted phrase whose closing quote is present
        bool negated = false; // written with a leading minus sign

        bool operator==(const Term&) const = default;
    };

    // Terms that yield no token (a lone "-", an empty phrase, punctuation) are left out.
    explicit SnippetTextMatcher(std::string_view query);

    const std::vector<Term>& terms() const { return terms_; }

    // The tokens of a text that SearchText has normalised, in text order.
    static std::vector<std::string> tokenize(std::string_view normalizedText);

    // Whether a text's tokens hold every term that is not negated and none that is.
    bool matches(const std::vector<std::string>& textTokens) const;

private:
    std::vector<Term> terms_;
};

} // namespace tavlo
