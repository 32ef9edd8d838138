// Template pieces: literal text and placeholders of a snippet template as the preview draws them.
#include "TavloPreviews/TemplatePiece.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Kind = TemplatePiece::Placeholder::Kind;
using Pieces = std::vector<TemplatePiece>;

TemplatePiece literal(std::string text)
{
    return TemplatePiece::literal(std::move(text));
}

// Leaving out the argument means a placeholder without one, which is not equal to one whose
// argument is an empty string.
TemplatePiece placeholder(Kind kind, std::optional<std::string> argument = std::nullopt)
{
    return TemplatePiece::placeholder({kind, std::move(argument)});
}

TEST(TemplatePieceTests, CutsATemplateIntoLiteralsAndPlaceholders)
{
    struct Case {
        std::string text;
        Pieces pieces;
    };
    // A name may have spaces, tabs or colons before it, and the argument is everything after the
    // next colon, spaces included: "{input:Name: first }" gives "Name: first ". An empty argument
    // counts as none. When a brace opens nothing known, it becomes text and the search goes on at
    // the next one, so "{x:{date}" still finds the date; but "{input:{x}" is known at once and
    // takes "{x" as its argument.
    const std::vector<Case> cases{
        {"", {}},
        {"plain text", {literal("plain text")}},
        {"{date} at {time}", {placeholder(Kind::date), literal(" at "), placeholder(Kind::time)}},
        {"Hi {cursor}", {literal("Hi "), placeholder(Kind::cursor)}},
        {"{ clipboard\t}{clip}", {placeholder(Kind::clipboard), placeholder(Kind::clip)}},
        {"{CLIPBOARD}", {literal("{CLIPBOARD}")}},
        {"{datetime}{dateTime}{DateTime}", {placeholder(Kind::dateTime), placeholder(Kind::dateTime), literal("{DateTime}")}},
        {"{date:}", {placeholder(Kind::date)}},
        {"{:input}", {placeholder(Kind::input)}},
        {"{input:Name: first }", {placeholder(Kind::input, "Name: first ")}},
        {"{choice: a, b}", {placeholder(Kind::choice, " a, b")}},
        {"{{snippet}}", {literal("{"), placeholder(Kind::snippet), literal("}")}},
        {"a { b {date", {literal("a { b {date")}},
        {"} {date}", {literal("} "), placeholder(Kind::date)}},
        {"{da\nte}", {literal("{da\nte}")}},
        {"{date\n}", {literal("{date\n}")}},
        {"{}", {literal("{}")}},
        {"{:}", {literal("{:}")}},
        {"{x:{date}", {literal("{x:"), placeholder(Kind::date)}},
        {"{input:{x}", {placeholder(Kind::input, "{x")}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(TemplatePiece::parse(test.text), test.pieces);
    }
}

TEST(TemplatePieceTests, PlaceholderBodiesAndKindNames)
{
    EXPECT_EQ(TemplatePiece::Placeholder::parse("snippet:sig"), (TemplatePiece::Placeholder{Kind::snippet, "sig"}));
    // Leading colons are skipped, the next one ends the name, and the last is left as the
    // argument.
    EXPECT_EQ(TemplatePiece::Placeholder::parse("::time::"), (TemplatePiece::Placeholder{Kind::time, ":"}));
    EXPECT_FALSE(TemplatePiece::Placeholder::parse("da{te"));
    EXPECT_FALSE(TemplatePiece::Placeholder::parse(":::"));
    EXPECT_EQ(placeholderKindNamed("dateTime"), Kind::dateTime);
    // Template text may say "{datetime}", but this lookup takes only the exact spelling.
    EXPECT_FALSE(placeholderKindNamed("datetime"));
    EXPECT_EQ(rawValue(Kind::snippet), "snippet");
}

// Time matters here as well as the result: looking for the closing brace anew from each of 200,000
// opening ones would take about 20 billion steps.
TEST(TemplatePieceTests, ManyOpeningBracesStayLiteralText)
{
    const std::string braces(200'000, '{');
    EXPECT_EQ(TemplatePiece::parse(braces + "}"), Pieces{literal(braces + "}")});
    std::string colons;
    for (int index = 0; index < 50'000; ++index)
        colons += "{x:";
    // Here each candidate has a colon but an unknown name, and everything must still join into one
    // literal.
    EXPECT_EQ(TemplatePiece::parse(colons + "}"), Pieces{literal(colons + "}")});
}

} // namespace
} // namespace tavlo
