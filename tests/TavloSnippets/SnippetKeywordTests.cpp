// Snippet keywords (normalized, validated, unique up to folding) and the lookup of included
// snippets by title and keyword.
#include "TavloSnippets/SnippetKeyword.h"
#include "TavloSnippets/SnippetLookup.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Validation = SnippetKeyword::Validation;
// The tests type ";" literally, so their expectations hold as long as the default prefix is a
// semicolon.
constexpr std::string_view semicolon = SnippetKeyword::defaultPrefix;

// The keyword is stored as the abbreviation. `title` is copied, not moved, because the body is
// built from it afterwards, and a fresh random id keeps snippets with equal titles distinct.
Snippet snippet(std::string title, std::optional<std::string> keyword, std::int64_t useCount = 0)
{
    return Snippet{.id = SnippetID(UUID::random()),
                   .title = title,
                   .body = "body of " + title,
                   .abbreviation = std::move(keyword),
                   .folder = std::nullopt,
                   .useCount = useCount,
                   .modifiedAt = Timestamp(0),
                   .richText = std::nullopt,
                   .pinboards = {},
                   .tags = {},
                   .sortOrder = std::nullopt};
}

// Valid carries the keyword after normalizing, so a comparison checks the cleaned text as well as
// the verdict.
Validation valid(std::string keyword)
{
    return {Validation::Valid{std::move(keyword)}};
}

TEST(SnippetKeyword, ValidatesTheNormalizedKeywordInOrder)
{
    // With no other snippets, Taken cannot occur in this test.
    const std::vector<Snippet> none;
    struct Case {
        std::string typed;
        Validation expected;
    };
    // "  ;;sig " is trimmed, then loses every leading prefix, leaving "sig". Trimming is not
    // repeated: "; sig" becomes " sig" and is refused for its white space. The limit is 32
    // characters as a reader sees them: the thumb with its skin tone is two code points but counts
    // as one, so with 31 letters it just fits.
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
        EXPECT_EQ(SnippetKeyword::validate(testCase.typed, semicolon, std::nullopt, none), testCase.expected);
    }
}

// The user's keyword prefix is what is dropped: another character, several characters, or nothing
// (keywords typed bare, so a ";" is part of the keyword).
TEST(SnippetKeyword, DropsTheUsersPrefix)
{
    struct Case {
        std::string_view prefix;
        std::string_view typed;
        std::optional<std::string> expected;
    };
    // The prefix is dropped as a whole and as often as it repeats: "!!sig" gives "sig", but ":sig"
    // keeps its colon because it is only half of "::". A keyword that is nothing but prefix gives
    // no value.
    const Case cases[] = {
        {"!", " !!sig ", "sig"}, {"!", ";sig", ";sig"}, {"::", "::sig", "sig"},   {"::", ":sig", ":sig"},
        {"", ";sig", ";sig"},    {"", " sig ", "sig"},  {"!", "!", std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.prefix) + " " + std::string(testCase.typed));
        EXPECT_EQ(SnippetKeyword::normalize(testCase.typed, testCase.prefix), testCase.expected);
    }
    const std::vector<Snippet> snippets{snippet("Signature", "sig")};
    // The result points into the vector passed in, so the address is compared. SnippetLookup is
    // compared with its own snippets() below.
    EXPECT_EQ(SnippetKeyword::snippet("!sig", "!", snippets), &snippets[0]);
    EXPECT_EQ(SnippetKeyword::snippet("!sig", semicolon, snippets), nullptr);
    const SnippetLookup lookup(snippets, "!");
    EXPECT_EQ(lookup.snippet("!sig"), &lookup.snippets()[0]) << "a {snippet:!sig} placeholder finds it";
}

TEST(SnippetKeyword, KeywordsAreUniqueUpToFolding)
{
    // "Sig" and "sig" fold alike, so this list already breaks the uniqueness rule; lookups still
    // have to choose between them.
    const std::vector<Snippet> snippets{snippet("Signature", "Sig"), snippet("Coffee", "cafe"), snippet("Lower", "sig")};
    const SnippetID signature = snippets[0].id;
    // "SIG" folds to both the first and the third keyword, and the earlier one is reported.
    EXPECT_EQ(SnippetKeyword::validate("SIG", semicolon, std::nullopt, snippets), (Validation{Validation::Taken{signature}}));
    EXPECT_EQ(SnippetKeyword::validate("café", semicolon, std::nullopt, snippets), (Validation{Validation::Taken{snippets[1].id}}));
    EXPECT_EQ(SnippetKeyword::validate("ｃａｆｅ", semicolon, std::nullopt, snippets), (Validation{Validation::Taken{snippets[1].id}}));
    // Passing the snippet's own id leaves it out of the check, so it may change "cafe" to "café".
    // The accent is kept in the result.
    EXPECT_EQ(SnippetKeyword::validate("café", semicolon, snippets[1].id, snippets), valid("café"));
    EXPECT_EQ(SnippetKeyword::validate("tea", semicolon, std::nullopt, snippets), valid("tea"));

    // An exact keyword anywhere in the list wins over an earlier one that only folds alike.
    EXPECT_EQ(SnippetKeyword::snippet("sig", semicolon, snippets), &snippets[2]);
    EXPECT_EQ(SnippetKeyword::snippet(";Sig", semicolon, snippets), &snippets[0]);
    // The dotless ı equals neither keyword exactly, so the first one that folds alike wins, not
    // the lower-case one.
    EXPECT_EQ(SnippetKeyword::snippet("sıg", semicolon, snippets), &snippets[0]);
    EXPECT_EQ(SnippetKeyword::snippet("caf\u0065\u0301", semicolon, snippets), &snippets[1]);
    EXPECT_EQ(SnippetKeyword::snippet(";", semicolon, snippets), nullptr);
}

// Exact titles come before exact keywords, and folded titles before folded keywords. The use count
// decides between matches of the same rule, and list order settles a tie.
TEST(SnippetLookup, FirstMatchingRuleDecidesThenUseCountThenOrder)
{
    const std::vector<Snippet> snippets{
        snippet("Sig", std::nullopt, 1), // 0: title Sig
        snippet("Sig", std::nullopt, 5), // 1: the same title, used more
        snippet("Other", "Sig", 50), // 2: keyword Sig, used most
        snippet("Mail", "sig", 0), // 3: keyword sig
        snippet("Crème", std::nullopt, 0), // 4
        snippet("Twin", "tw", 3), // 5
        snippet("Twin", "tw2", 3), // 6: same title and use count, later
        snippet("Folded", "KeyWord", 0), // 7
    };
    const SnippetLookup lookup(snippets, std::string(semicolon));
    // The two snippets titled Sig both read "Sig/-" here, so the checks that tell equal titles
    // apart compare addresses instead.
    const auto found = [&](std::string_view name) -> std::optional<std::string> {
        const Snippet* match = lookup.snippet(name);
        return match ? std::optional(match->title + "/" + match->abbreviation.value_or("-")) : std::nullopt;
    };
    EXPECT_EQ(found("Sig"), "Sig/-") << "a title beats a more used keyword";
    // Both titles match exactly; index 1 wins with 5 uses against 1.
    EXPECT_EQ(lookup.snippet("Sig"), &lookup.snippets()[1]) << "the more used of two titles";
    EXPECT_EQ(lookup.snippet("Twin"), &lookup.snippets()[5]) << "the earlier of two equally used";
    // Other's keyword "Sig" would match by folding and has 50 uses, yet the exact "sig" wins with
    // none.
    EXPECT_EQ(found(";sig"), "Mail/sig") << "the keyword without its prefix, exactly";
    EXPECT_EQ(found("SIG"), "Sig/-") << "a folded title";
    EXPECT_EQ(found("creme"), "Crème/-");
    EXPECT_EQ(found("keyword"), "Folded/KeyWord") << "a folded keyword when no title matches";
    EXPECT_EQ(found("nothing"), std::nullopt);
    // source() gives the body of the snippet that the same lookup finds, or no value when nothing
    // matches.
    EXPECT_EQ(lookup.source("creme"), "body of Crème");
    EXPECT_EQ(lookup.source("nothing"), std::nullopt);
    EXPECT_EQ(SnippetLookup({}, std::string(semicolon)).snippet("Sig"), nullptr);
}

} // namespace
} // namespace tavlo
