// The template language: what every kind of text parses to, or the error it fails with and where,
// including snippets included through a resolver and the cap on what inclusion may add.
#include "TemplateTesting.h"

#include "TavloSnippets/TemplateEngine.h"
#include "TavloSnippets/TemplateParser.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

namespace tavlo {
namespace {

using namespace testing;
using Case = TemplateSyntaxError::Case;
using Outcome = std::variant<Template, TemplateSyntaxError>;

// Parses texts and compares each outcome, a template or a syntax error, with an expected value.
// Thrown syntax errors are turned into ordinary values here, so one table can hold successes and
// failures alike. Inclusion goes through resolvers: the table uses a fixed map of snippet bodies,
// while the test of the caps supplies its own resolvers to count calls and return large texts. The
// splitting and unescaping that arguments rely on are checked directly at the end.
Outcome parsing(const std::string& text, const TemplateRendering::SnippetResolver* resolver)
{
    try {
        return TemplateParser::parse(text, resolver);
    } catch (const TemplateSyntaxError& error) {
        return error;
    }
}

// Builds an expected error. The text is whatever that case reports, such as a name, an offset or
// the whole placeholder, and the offset counts characters from the start of the outermost text.
TemplateSyntaxError failure(Case errorCase, std::string text, std::int64_t offset)
{
    return TemplateSyntaxError(errorCase, std::move(text), offset);
}

// The snippets every case below may include, by name.
const std::map<std::string, std::string> bodies{
    {"S", "X"},           {"T", "X{input:n}Y"}, {"Self", "{snippet:Self}"}, {"A", "{snippet:B}"},     {"B", "{snippet:C}"},
    {"C", "{snippet:D}"}, {"D", "d"},           {"Bad", "{foo}"},           {"Outer", "{snippet:Z}"}, {"Choices", "{choice:n|p|q}"},
};

// Looks names up exactly as written; no value means that there is no such snippet, which the
// parser reports as unknownSnippet.
std::optional<std::string> resolve(const std::string& name)
{
    const auto found = bodies.find(name);
    return found == bodies.end() ? std::nullopt : std::optional(found->second);
}

TEST(TemplateParser, ParsesEachFormOrFailsWhereItIsWrong)
{
    // Held in a named variable because the parser takes the resolver by pointer, with null meaning
    // that there is none.
    const TemplateRendering::SnippetResolver resolver = resolve;
    const DateComponents oneDay{.day = 1};
    // Seven days, since the offset grammar turns weeks into days.
    const DateComponents oneWeek{.day = 7};
    struct ParseCase {
        std::string text;
        Outcome expected;
    };
    // Errors inside an included body are placed at the outermost placeholder: "x {snippet:Outer}"
    // fails on the missing "Z" but reports offset 2, where Outer is included. A body that does not
    // parse is reported under the snippet's name, so "Bad" appears and not "foo". Inclusion may go
    // three deep: B, C, D yields "d", while starting from A makes D the fourth level and fails.
    // Neighbouring literals are joined, as in "aXb", and an input listed once keeps its first
    // declaration, even when a later one has a default or options.
    const ParseCase cases[] = {
        {"", Template{}},
        {"plain text", Template{{literal("plain text")}, {}}},
        // Braces that start no placeholder are text; "{{" is one brace.
        {"a {{b} c", Template{{literal("a {b} c")}, {}}},
        {"{{date}", Template{{literal("{date}")}, {}}},
        {"{{{date}", Template{{literal("{"), date("@date")}, {}}},
        {"{{}}", Template{{literal("{}}")}, {}}},
        {"{ x} {1} {} {", Template{{literal("{ x} {1} {} {")}, {}}},
        {"{foo bar} {foo", Template{{literal("{foo bar} {foo")}, {}}},
        {"{foo:a\n}", Template{{literal("{foo:a\n}")}, {}}},
        {"{foo}", failure(Case::unknownPlaceholder, "foo", 0)},
        {"x{Foo:1}", failure(Case::unknownPlaceholder, "Foo", 1)},
        {"{foo:a\\}b}", failure(Case::unknownPlaceholder, "foo", 0)},
        // Known names in any case; a known name that never closes is an error.
        {"{DATE}{Date}", Template{{date("@date"), date("@date")}, {}}},
        {"ab{date", failure(Case::unclosedPlaceholder, "", 2)},
        {"{date x}", failure(Case::unclosedPlaceholder, "", 0)},
        {"{date }", failure(Case::unclosedPlaceholder, "", 0)},
        {"{input2}", failure(Case::unclosedPlaceholder, "", 0)},
        {"{input:a\n}", failure(Case::unclosedPlaceholder, "", 0)},
        {"{input:a\\\n}", failure(Case::unclosedPlaceholder, "", 0)},
        {"{input:a\u2028}", failure(Case::unclosedPlaceholder, "", 0)},
        // Offsets count characters: an emoji with a skin tone is one, an escaped brace pair two.
        {"👍🏽{foo}", failure(Case::unknownPlaceholder, "foo", 1)},
        {"{{{foo}", failure(Case::unknownPlaceholder, "foo", 2)},
        {"e\u0301{date", failure(Case::unclosedPlaceholder, "", 1)},
        // Inputs: escapes, trimming, defaults, first appearance decides.
        {"{input:a\\}b}", Template{{input("a}b")}, {textInput("a}b")}}},
        {"{input:  Name  }", Template{{input("Name")}, {textInput("Name")}}},
        {"{input:Name|}", Template{{input("Name")}, {textInput("Name")}}},
        {"{input:Name| a|b }", Template{{input("Name")}, {textInput("Name", "a|b")}}},
        {"{input:Name|a\\|b}", Template{{input("Name")}, {textInput("Name", "a|b")}}},
        {"{input:}", failure(Case::invalidArgument, "{input:}", 0)},
        {"{input}", failure(Case::invalidArgument, "{input}", 0)},
        {"{input:|d}", failure(Case::invalidArgument, "{input:|d}", 0)},
        {"{input:x}{input:x|d}", Template{{input("x"), input("x")}, {textInput("x")}}},
        {"{input:é}{input:e\u0301|d}", Template{{input("é"), input("e\u0301")}, {textInput("é")}}},
        // Choices: empty and repeated options dropped, the first the default.
        {"{choice:Size|S|M|S||L}", Template{{choice("Size", {"S", "M", "L"})}, {choiceInput("Size", {"S", "M", "L"})}}},
        {"{choice:x|a\\|b|c}", Template{{choice("x", {"a|b", "c"})}, {choiceInput("x", {"a|b", "c"})}}},
        {"{choice:Size}", failure(Case::invalidArgument, "{choice:Size}", 0)},
        {"{choice:|A}", failure(Case::invalidArgument, "{choice:|A}", 0)},
        {"{input:x}{choice:x|a|b}", Template{{input("x"), choice("x", {"a", "b"})}, {textInput("x")}}},
        // Clipboard entries.
        {"{clipboard}{clip}{clip:0}", Template{{clipboard(0), clipboard(1), clipboard(0)}, {}}},
        {"{clipboard: 007 }{CLIPBOARD:999}", Template{{clipboard(7), clipboard(999)}, {}}},
        {"{clipboard:1000}", failure(Case::invalidArgument, "{clipboard:1000}", 0)},
        {"{clipboard:-1}", failure(Case::invalidArgument, "{clipboard:-1}", 0)},
        {"{clipboard:+1}", failure(Case::invalidArgument, "{clipboard:+1}", 0)},
        {"{clipboard:}", failure(Case::invalidArgument, "{clipboard:}", 0)},
        {"{clip:a}", failure(Case::invalidArgument, "{clip:a}", 0)},
        {"{clip:00000000000000000000000001}", Template{{clipboard(1)}, {}}},
        // The cursor.
        {"{cursor}{cursor:}{cursor: \t}", Template{{cursor(), cursor(), cursor()}, {}}},
        {"{cursor:x}", failure(Case::invalidArgument, "{cursor:x}", 0)},
        // Dates: offsets, formats, styles.
        {"{date:+1d}", Template{{date("@date", oneDay)}, {}}},
        {"{date:+1w:yyyy-MM-dd}{date:  +1w:yyyy-MM-dd}{date:+1w yyyy-MM-dd}",
         Template{{date("yyyy-MM-dd", oneWeek), date("yyyy-MM-dd", oneWeek), date("yyyy-MM-dd", oneWeek)}, {}}},
        {"{date:+1d\tiso}", Template{{date("@date.iso", oneDay)}, {}}},
        {"{date:+3x}", failure(Case::invalidDateOffset, "+3x", 0)},
        {"{date:-}", failure(Case::invalidDateOffset, "-", 0)},
        {"{time:\\+HH}", Template{{date("+HH")}, {}}},
        {"{date:LONG}{time}{datetime}{datetime:ISO}",
         Template{{date("@date.long"), date("@time.short"), date("@datetime.medium"), date("@datetime.iso")}, {}}},
        {"{date:@ d}{date: HH\\:mm }", Template{{date("'@' d"), date("HH:mm")}, {}}},
        // Included snippets join the text, their inputs at the place of inclusion.
        {"a{snippet:S}b", Template{{literal("aXb")}, {}}},
        {"a{snippet:T}b", Template{{literal("aX"), input("n"), literal("Yb")}, {textInput("n")}}},
        {"{input:a}{snippet:T}{snippet: Choices }{input:z}",
         Template{{input("a"), literal("X"), input("n"), literal("Y"), choice("n", {"p", "q"}), input("z")},
                  {textInput("a"), textInput("n"), textInput("z")}}},
        {"{snippet:B}", Template{{literal("d")}, {}}},
        {"{snippet:}", failure(Case::invalidArgument, "{snippet:}", 0)},
        {"{snippet:Self}", failure(Case::snippetCycle, "Self", 0)},
        {"{snippet:A}", failure(Case::snippetNestingTooDeep, "D", 0)},
        {"x {snippet:Bad}", failure(Case::invalidSnippet, "Bad", 2)},
        {"x {snippet:Outer}", failure(Case::unknownSnippet, "Z", 2)},
        {"x {snippet:Nobody}", failure(Case::unknownSnippet, "Nobody", 2)},
    };
    for (const ParseCase& testCase : cases) {
        // Names the source text in a failure, since every row is compared by the same line below.
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(parsing(testCase.text, &resolver), testCase.expected);
    }
    // Without a resolver an inclusion still parses as a placeholder, but its snippet counts as
    // unknown.
    EXPECT_EQ(parsing("{snippet:A}", nullptr), Outcome(failure(Case::unknownSnippet, "A", 0)));
}

TEST(TemplateParser, CapsWhatInclusionsAddToOneParse)
{
    // A hundred inclusions on each of three levels would copy the last body a million times.
    const auto hundred = [](const std::string& name) {
        std::string text;
        for (int copy = 0; copy < 100; ++copy)
            text += "{snippet:" + name + "}";
        return text;
    };
    const std::map<std::string, std::string> levels{{"First", hundred("Second")}, {"Second", hundred("Third")}, {"Third", "body"}};
    // Counts resolver calls, which shows when the parser stopped, something the error alone cannot
    // tell.
    std::size_t resolved = 0;
    const TemplateRendering::SnippetResolver fanOut = [&](const std::string& name) -> std::optional<std::string> {
        ++resolved;
        // Throws on a name outside the map, so a wrongly parsed name would fail the test instead
        // of looking like an unknown snippet.
        return levels.at(name);
    };
    // The cap is reached deep inside, yet the error names the outermost inclusion. Offset 0 means
    // it happened within the first copy of "First", whose full expansion would take 1 + 100 +
    // 10,000 = 10,101 bodies.
    EXPECT_EQ(parsing(hundred("First"), &fanOut), Outcome(failure(Case::invalidSnippet, "First", 0)));
    EXPECT_EQ(resolved, TemplateEngine::maximumExpandedSnippets + 1) << "the parse stops at the first body past the cap";

    // So is the text that bodies add, however few they are.
    const std::string large(TemplateEngine::maximumExpandedBytes / 2 + 1, 'x');
    const TemplateRendering::SnippetResolver big = [&](const std::string&) -> std::optional<std::string> { return large; };
    EXPECT_EQ(parsing("{snippet:Big}", &big), Outcome(Template{{literal(large)}, {}}));
    // The first inclusion is accepted and the second is blamed; "{snippet:Big}" is 13 characters
    // long, so the second starts at offset 13.
    EXPECT_EQ(parsing("{snippet:Big}{snippet:Big}", &big), Outcome(failure(Case::invalidSnippet, "Big", 13)));
}

TEST(TemplateParser, SplitsArgumentsAtUnescapedSeparators)
{
    using Parts = std::vector<std::string>;
    // The last argument limits the number of splits, not of parts: one split gives two parts, and
    // the rest keeps its separator.
    EXPECT_EQ(splitUnescaped("a|b|c", "|", 1), (Parts{"a", "b|c"}));
    // An escaped separator does not split and loses its backslash, while a separator at the very
    // end yields an empty last part.
    EXPECT_EQ(splitUnescaped("a\\|b|", "|", 9), (Parts{"a|b", ""}));
    // The text holds two backslashes before the bar. They stand for one literal backslash, so the
    // bar is not escaped and splits. A backslash at the end has nothing to escape and is kept.
    EXPECT_EQ(splitUnescaped("a\\\\|b\\", "|", 9), (Parts{"a\\", "b\\"}));
    // Empty text gives one empty part, not an empty list, so a first part exists even here.
    EXPECT_EQ(splitUnescaped("", "|", 9), (Parts{""}));
    // Only the backslashes go; the bar that had none is untouched, which leaves two bars side by
    // side.
    EXPECT_EQ(unescaped("\\{a\\}|\\|b"), "{a}||b");
}

} // namespace
} // namespace tavlo
