// Snippet queries become terms of normalised tokens, and a snippet's tokens pass or fail them.
#include "TavloStorage/SnippetTextMatcher.h"

#include "TavloSupport/SearchText.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Term = SnippetTextMatcher::Term;
using Tokens = std::vector<std::string>;

} // namespace

void PrintTo(const SnippetTextMatcher::Term& term, std::ostream* out)
{
    *out << (term.negated ? "-" : "") << (term.exact ? "exact" : "") << ::testing::PrintToString(term.tokens);
}

namespace {

TEST(SnippetTextMatcher, CutsQueriesIntoTermsOfNormalisedTokens)
{
    struct Case {
        const char* query;
        std::vector<Term> terms;
    };
    const Case cases[] = {
        {"Café au lait", {{.tokens = {"cafe"}}, {.tokens = {"au"}}, {.tokens = {"lait"}}}},
        {"e-mail", {{.tokens = {"e", "mail"}}}},
        {"-invoice", {{.tokens = {"invoice"}, .negated = true}}},
        {R"("New York")", {{.tokens = {"new", "york"}, .exact = true}}},
        {R"("New York)", {{.tokens = {"new", "york"}}}},
        {R"(-"New York")", {{.tokens = {"new", "york"}, .exact = true, .negated = true}}},
        {"a3.5", {{.tokens = {"a3", "5"}}}},
        {"don't", {{.tokens = {"don", "t"}}}},
        {"- word", {{.tokens = {"word"}}}},
        {"ＡＢＣ Ärger", {{.tokens = {"abc"}}, {.tokens = {"arger"}}}},
        // Digits of other scripts, vowel signs and numerals are token characters too.
        {"٣٤ किताब Ⅻ", {{.tokens = {"٣٤"}}, {.tokens = {"किताब"}}, {.tokens = {"ⅻ"}}}},
        {"", {}},
        {"  \n ", {}},
        {"...", {}},
        {"-", {}},
        {R"(")", {}},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.query);
        EXPECT_EQ(SnippetTextMatcher(expected.query).terms(), expected.terms);
    }
}

TEST(SnippetTextMatcher, TermsMatchConsecutiveTokensWithAPrefixForTheLast)
{
    struct Case {
        const char* query;
        const char* document;
        bool matches;
    };
    const Case cases[] = {
        {"inv", "Invoice reminder", true},
        {"voice", "Invoice reminder", false},
        {R"("send inv)", "Please send invoices", true},
        {R"("send inv")", "Please send invoices", false},
        {R"("send invoices")", "Please send invoices", true},
        {"send-inv", "Please send invoices", true},
        {"inv-send", "Please send invoices", false},
        {R"("please inv)", "Please send invoices", false},
        {"please invoices", "Please send invoices", true},
        {"-memo", "Please send invoices", true},
        {"-inv", "Please send invoices", false},
        {"send -memo", "Please send the memo", false},
        {R"("send invoices today")", "send invoices", false},
        {R"(-"send invoices today")", "send invoices", true},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(std::string(expected.query) + " in " + expected.document);
        Tokens document = SnippetTextMatcher::tokenize(SearchText::normalized(expected.document));
        EXPECT_EQ(SnippetTextMatcher(expected.query).matches(document), expected.matches);
    }
}

} // namespace
} // namespace tavlo
