// The transforms whose bodies live with the catalogue: trimming, percent escapes, Base64 encoding,
// the JSON wrappers, and the shell and pattern escapes, the last two checked by a real shell and
// the regular-expression engine.
#include "TransformTesting.h"

#include "Platform/Concurrency/Duration.h"
#include "Platform/Text/RegularExpression.h"
#include "TestSupport/RunProcess.h"
#include "TavloTransforms/TextEscapes.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::TransformCase;

// Checks the transforms for trimming, percent escapes, Base64 encoding and JSON against a table,
// then tests the two escaping functions by their effect. Shell escaping is proved by letting
// /bin/sh read the escaped word and comparing what it prints with the original text. Pattern
// escaping is proved by compiling the escaped text and requiring that it match that text but none
// of its altered neighbours. The table fixes the exact spelling of the output, while the other two
// tests hold for whatever spelling the escapes choose.
TEST(CatalogueBodies, TrimPercentBase64AndJSONWrappers)
{
    const std::string pretty = "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {}\n}";
    // A space is written as %20, and '+' is left alone when decoding, so the two directions agree.
    // "%FF" is a correct escape, but its byte is not UTF-8, so it gets the same error as "%zz".
    // json.validate returns its input untouched, spaces and number spelling included. In "it's"
    // the quoting closes, adds an escaped quote and opens again, since a single-quoted shell word
    // cannot contain that quote.
    const TransformCase cases[] = {
        {"text.trim", " \t\u00A0inner  text\u2029\r\n", "inner  text"},
        {"text.trim", " \n ", ""},
        {"encode.url", "AZaz09-._~", "AZaz09-._~"},
        {"encode.url", "a b/c?d=é+", "a%20b%2Fc%3Fd%3D%C3%A9%2B"},
        {"decode.url", "a%20b%2fc+%C3%A9", "a b/c+é"},
        {"decode.url", "no escapes+", "no escapes+"},
        {"decode.url", "100%", TransformError::invalidInput("Malformed percent-encoding")},
        {"decode.url", "%zz", TransformError::invalidInput("Malformed percent-encoding")},
        {"decode.url", "%FF", TransformError::invalidInput("Malformed percent-encoding")},
        {"encode.base64", "", ""},
        {"encode.base64", "çay\n", "w6dheQo="},
        {"json.prettify", "{\"a\":[1,2],\"b\":{}}", pretty},
        {"json.minify", pretty, "{\"a\":[1,2],\"b\":{}}"},
        {"json.validate", " { \"a\" : 1.50E+3 } ", " { \"a\" : 1.50E+3 } "},
        {"json.prettify", "[1,]", TransformError::invalidInput("Invalid JSON at line 1, column 4: expected a value, found ']'")},
        {"json.validate", "{\n\"a\" 1}",
         TransformError::invalidInput("Invalid JSON at line 2, column 5: expected ':' after the key, found '1'")},
        {"escape.shell", "report-2024_v1.txt", "report-2024_v1.txt"},
        {"escape.shell", "", "''"},
        {"escape.shell", "two words", "'two words'"},
        {"escape.shell", "it's", "'it'\\''s'"},
        {"escape.shell", "çay", "'çay'"},
        {"escape.regex", "a.b*c", "a\\.b\\*c"},
    };
    testing::expectTransforms(cases);
}

// Texts that a careless quoting would let the shell interpret.
const std::string hostileTexts[] = {
    "",
    "plain",
    "two  spaces",
    "it's",
    "''",
    "\"double\" and 'single'",
    "$(echo injected)",
    "`id`",
    "$HOME ${PATH} $1 $$",
    "line one\nline two\n",
    "back\\slash \\'",
    "glob * ? [a-z] ~ {a,b}",
    "; | & && || > < >> #comment",
    "çay ☕ 日本語",
    "-n",
    "%s %d",
};

TEST(CatalogueBodies, AShellReadsTheEscapedWordAsTheText)
{
    for (const std::string& text : hostileTexts) {
        SCOPED_TRACE(text);
        // printf gets %s as its format and the escaped word as its argument, so "%s %d" is printed
        // and not interpreted. No line end is added, so the trailing newline of a text can be
        // compared too.
        const testing::ProcessResult result = testing::runProcess({"/bin/sh", "-c", "printf %s " + shellEscaped(text)});
        // ASSERT leaves the whole test at the first shell that fails, because its output would say
        // nothing about the escape.
        ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
        EXPECT_EQ(result.output, text);
    }
}

TEST(CatalogueBodies, AnEscapedPatternMatchesItsTextAndNoOneCharacterChange)
{
    const std::string texts[] = {"a.b*c", "(x|y)+?", "[^]{2,}", "\\d\\Q\\E$^", "price: $5.00 (20%)", "tab\there\nline", "#x -y &z"};
    const auto matchesWhole = [](const RegularExpression& pattern, const std::string& text) {
        // A result other than matched, including one caused by the time limit, counts as no match.
        return pattern.search(text, Duration::milliseconds(100)) == RegularExpressionSearch::matched;
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // \A and \z tie the match to the entire text. The group keeps both anchors in force even
        // if a '|' were left unescaped, which would otherwise split the pattern into two halves
        // with one anchor each.
        const RegularExpression pattern("\\A(?:" + regexEscaped(text) + ")\\z");
        EXPECT_TRUE(matchesWhole(pattern, text));
        // The texts are plain ASCII, so a byte index is also a character index.
        for (std::size_t index = 0; index < text.size(); ++index) {
            std::string removed = text;
            removed.erase(index, 1);
            EXPECT_FALSE(matchesWhole(pattern, removed)) << "without character " << index;
            // A '.' left unescaped would accept 'a' or 'x' in its place: "a.b*c" changed at index
            // 1 to "axb*c" must not match.
            for (const char other : {'a', '.', '\\', 'x'}) {
                // Putting in the same character would leave the text unchanged, and it would
                // rightly match.
                if (other == text[index])
                    continue;
                std::string changed = text;
                changed[index] = other;
                EXPECT_FALSE(matchesWhole(pattern, changed)) << "with " << other << " at " << index;
            }
        }
        EXPECT_FALSE(matchesWhole(pattern, text + "x"));
    }
}

} // namespace
} // namespace tavlo
