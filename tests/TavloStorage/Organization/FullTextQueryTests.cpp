// Search texts become FTS5 expressions in which every term is quoted text.
#include "TavloStorage/FullTextQuery.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Checks how typed text is split into terms and how the terms combine into an expression. Each
// table row pairs an input with two outputs: match is set when a positive term exists, exclusion
// when all terms are negated, and neither when nothing searchable is left.
struct ExpressionCase {
    const char* text;
    std::optional<std::string> match;
    std::optional<std::string> exclusion;
};

TEST(FullTextQuery, QuotesEveryTermAndJoinsPositivesWithNegatives)
{
    // A trailing * makes a term match as a prefix; a phrase loses it once its closing quote is
    // typed. A quote inside a word is doubled, so 5"2 becomes "5""2"*. Just the first hyphen
    // negates, which leaves -x as the term of --x.
    const ExpressionCase cases[] = {
        {"report", R"("report"*)", std::nullopt},
        {"Quarterly Report", R"(("quarterly"* AND "report"*))", std::nullopt},
        {"Café", R"("cafe"*)", std::nullopt},
        {R"("annual report")", R"("annual report")", std::nullopt},
        {R"("annual report)", R"("annual report"*)", std::nullopt},
        {"report -invoice", R"("report"* NOT "invoice"*)", std::nullopt},
        {"report -invoice -memo", R"("report"* NOT ("invoice"* OR "memo"*))", std::nullopt},
        {"-invoice", std::nullopt, R"("invoice"*)"},
        {"-invoice -memo", std::nullopt, R"(("invoice"* OR "memo"*))"},
        {R"(-"annual report")", std::nullopt, R"("annual report")"},
        {R"(-"annual report)", std::nullopt, R"("annual report"*)"},
        {R"(5"2)", R"("5""2"*)", std::nullopt},
        {R"("ab"cd)", R"(("ab" AND "cd"*))", std::nullopt},
        {"a - b", R"(("a"* AND "b"*))", std::nullopt},
        {"--x", std::nullopt, R"("-x"*)"},
        {"a a", R"(("a"* AND "a"*))", std::nullopt},
        {"2024", R"("2024"*)", std::nullopt},
        {R"("  ab  ")", R"("  ab  ")", std::nullopt},
        // Query syntax typed by the user stays text inside its quotes.
        {"NEAR(a b) OR x*", R"x(("near(a"* AND "b)"* AND "or"* AND "x*"*))x", std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" \t\u3000", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {R"("")", std::nullopt, std::nullopt},
        {"... !?", std::nullopt, std::nullopt},
    };
    for (const ExpressionCase& expected : cases) {
        SCOPED_TRACE(expected.text);
        FullTextQuery query(expected.text);
        EXPECT_EQ(query.match, expected.match);
        EXPECT_EQ(query.exclusion, expected.exclusion);
    }
}

TEST(FullTextQuery, TermsKeepTheTextAsTyped)
{
    using Term = FullTextQuery::Term;
    // Fields left out keep their defaults, so e-mail must come back as a plain term: a hyphen
    // inside a word does not negate. Case survives here and is folded when the expression is
    // built.
    EXPECT_EQ(FullTextQuery::terms(R"(-"New York" e-mail "open)"),
              (std::vector<Term>{
                  {.text = "New York", .isPhrase = true, .isClosed = true, .isNegated = true},
                  {.text = "e-mail"},
                  {.text = "open", .isPhrase = true},
              }));
    // The empty phrase is still a term at this stage, although the same input yields no expression
    // in the table above.
    EXPECT_EQ(FullTextQuery::terms(R"("")"), (std::vector<Term>{{.text = "", .isPhrase = true, .isClosed = true}}));
}

} // namespace
} // namespace tavlo
