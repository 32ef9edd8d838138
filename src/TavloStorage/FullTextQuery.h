// A typed search text turned into an FTS5 expression that the full-text tables understand.
//
// The text is cut into terms (words, quoted phrases, terms negated by a leading "-"); each term is
// normalised like the indexed text (SearchText) and quoted, so FTS5 reads every character the user
// typed as text and never as query syntax; a term is a prefix query unless it is a closed phrase.
// The expressions still travel to SQL only as bound arguments ("... MATCH ?").
//
//     "report -invoice"  gives match  "report"* NOT "invoice"*
//     "-invoice"         gives no match and the exclusion  "invoice"*
#pragma once

#include "TavloDomain/HashCombiner.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct FullTextQuery {
    struct Term {
        std::string text; // as typed, without the "-" of a negation and the quotes of a phrase
        bool isPhrase = false; // began with a double quote
        bool isClosed = false; // a phrase that found its closing quote
        bool isNegated = false;

        bool operator==(const Term&) const = default;
    };

    // What every matching row satisfies: the positive terms joined by AND, then " NOT " and the
    // negated ones; absent when the text has no searchable positive term.
    std::optional<std::string> match;
    // The rows to leave out, for a text made only of negated terms (FTS5 cannot negate alone);
    // absent whenever `match` is present.
    std::optional<std::string> exclusion;

    explicit FullTextQuery(std::string_view text);

    // The terms of a text in text order, searchable or not: white space (the White_Space property)
    // separates them; "-" before a non-blank character negates; a term that starts with a double
    // quote runs to the next one (closed) or to the end (open); any other term runs to the next
    // white space, quotes and hyphens inside it included.
    static std::vector<Term> terms(std::string_view text);
    // Whether the text holds a letter or digit of any script (WordCharacters).
    static bool isSearchable(std::string_view text);
    // The text as one FTS5 string: in double quotes, its own double quotes doubled, a NUL (which
    // would end the expression) written as a blank.
    static std::string quoted(std::string_view text);

    bool operator==(const FullTextQuery&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::FullTextQuery::Term> {
    std::size_t operator()(const tavlo::FullTextQuery::Term& term) const noexcept
    {
        return tavlo::HashCombiner().add(term.text).add(term.isPhrase).add(term.isClosed).add(term.isNegated).value();
    }
};

template <> struct std::hash<tavlo::FullTextQuery> {
    std::size_t operator()(const tavlo::FullTextQuery& query) const noexcept
    {
        return tavlo::HashCombiner().add(query.match).add(query.exclusion).value();
    }
};
