// Snippet keywords (normalized, validated, unique up to folding) and the lookup of included
// snippets by title and keyword.
#include "TavloSnippets/SnippetKeyword.h"
#include "TavloSnippets/SnippetLookup.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Validation = SnippetKeyword::Validation;

Snippet snippet(std::string title, std::optional<std::string> keyword, std::int64_t useCount = 0)
{
    return Snippet{.id = SnippetID(UUID::random()), .title = title, .body = "body of " + title, .abbreviation = std::move(keyword),
                   .folder = std::nullopt, .useCount = useCount, .modifiedAt = Timestamp(0), .richText = std::nullopt,
                   .pinboards = {}, .tags = {}, .sortOrder = std::nullopt};
}

Validation valid(std::string keyword)
{
    return {Validation::Valid{std::move(keyword)}};
}

TEST(SnippetKeyword, ValidatesTheNormalizedKeywordInOrder)
{
    const std::vector<Snippet> none;
    struct Case {
        std::string typed;
        Validation expected;
    };
    const Case cases[] = {
        {"  ;;sig \n", valid("sig")},
        {";;;", {Validation::Empty{}}},
        {" \t ", {Validation::Empty{}}},
        {"", {Validation::Empty{}}},
        {"; sig", {Validation::ContainsWhitespace{}}},
        {"a\tb", {Validation::ContainsWhitespace{}}},
        {"a\u00A0b", {Validation::ContainsWhitespace{}}},
        {std::string(32, 'k'), valid(std::string(32, 'k'))},
        {std::string(33, 'k'), {Validation::TooLong{}}},
        {"👍🏽" + std::string(31, 'k'), valid("👍🏽" + std::string(31, 'k'))},
        // Checks run in order: white space is found before the length.
        {std::string(20, 'k') + " " + std::string(20, 'k'), {Validation::ContainsWhitespace{}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        EXPECT_EQ(SnippetKeyword::validate(testCase.typed, std::nullopt, none), testCase.expected);
    }
}

TEST(SnippetKeyword, KeywordsAreUniqueUpToFolding)
{
    const std::vector<Snippet> snippets{snippet("Signature", "Sig"), snippet("Coffee", "cafe"), snippet("Lower", "sig")};
    const SnippetID signature = snippets[0].id;
    EXPECT_EQ(SnippetKeyword::validate("SIG", std::nullopt, snippets), (Validation{Validation::Taken{signature}}));
    EXPECT_EQ(SnippetKeyword::validate("café", std::nullopt, snippets), (Validation{Validation::Taken{snippets[1].id}}));
    EXPECT_EQ(SnippetKeyword::validate("ｃａｆｅ", std::nullopt, snippets), (Validation{Validation::Taken{snippets[1].id}}));
    EXPECT_EQ(SnippetKeyword::validate("café", snippets[1].id, snippets), valid("café"));
    EXPECT_EQ(SnippetKeyword::validate("tea", std::nullopt, snippets), valid("tea"));

    // An exact keyword anywhere in the list wins over an earlier one that only folds alike.
    EXPECT_EQ(SnippetKeyword::snippet("sig", snippets), &snippets[2]);
    EXPECT_EQ(SnippetKeyword::snippet(";Sig", snippets), &snippets[0]);
    EXPECT_EQ(SnippetKeyword::snippet("sıg", snippets), &snippets[0]);
    EXPECT_EQ(SnippetKeyword::snippet("caf\u0065\u0301", snippets), &snippets[1]);
    EXPECT_EQ(SnippetKeyword::snippet(";", snippets), nullptr);
}

TEST(SnippetLookup, FirstMatchingRuleDecidesThenUseCountThenOrder)
{
    const std::vector<Snippet> snippets{
        snippet("Sig", std::nullopt, 1),      // 0: title Sig
        snippet("Sig", std::nullopt, 5),      // 1: the same title, used more
        snippet("Other", "Sig", 50),          // 2: keyword Sig, used most
        snippet("Mail", "sig", 0),            // 3: keyword sig
        snippet("Crème", std::nullopt, 0),    // 4
        snippet("Twin", "tw", 3),             // 5
        snippet("Twin", "tw2", 3),            // 6: same title and use count, later
        snippet("Folded", "KeyWord", 0),      // 7
    };
    const SnippetLookup lookup(snippets);
    const auto found = [&](std::string_view name) -> std::optional<std::string> {
        const Snippet* match = lookup.snippet(name);
        return match ? std::optional(match->title + "/" + match->abbreviation.value_or("-")) : std::nullopt;
    };
    EXPECT_EQ(found("Sig"), "Sig/-") << "a title beats a more used keyword";
    EXPECT_EQ(lookup.snippet("Sig"), &lookup.snippets()[1]) << "the more used of two titles";
    EXPECT_EQ(lookup.snippet("Twin"), &lookup.snippets()[5]) << "the earlier of two equally used";
    EXPECT_EQ(found(";sig"), "Mail/sig") << "the keyword without its prefix, exactly";
    EXPECT_EQ(found("SIG"), "Sig/-") << "a folded title";
    EXPECT_EQ(found("creme"), "Crème/-");
    EXPECT_EQ(found("keyword"), "Folded/KeyWord") << "a folded keyword when no title matches";
    EXPECT_EQ(found("nothing"), std::nullopt);
    EXPECT_EQ(lookup.source("creme"), "body of Crème");
    EXPECT_EQ(lookup.source("nothing"), std::nullopt);
    EXPECT_EQ(SnippetLookup({}).snippet("Sig"), nullptr);
}

} // namespace
} // namespace tavlo
