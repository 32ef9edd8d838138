// The source-preserving JSON reader and printer, and the JSON string escapes.
#include "TransformTesting.h"

#include "TavloTransforms/JSONDocument.h"
#include "TavloTransforms/JSONStringEscaping.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using JSONDocument::ParseError;
using testing::TransformCase;

// The indent unit is two spaces when pretty and empty otherwise. A ParseError from parse passes
// through to the test.
std::string printed(std::string_view text, bool pretty)
{
    std::string output;
    JSONDocument::write(JSONDocument::parse(text), output, pretty, pretty ? "  " : "");
    return output;
}

TEST(JSONDocument, ReportsEachFaultWithItsLineAndColumn)
{
    // Lines and columns start at 1 and columns count characters, not bytes: in "\"é\"x" the x is
    // at column 4 although é takes two bytes. An unterminated string is reported at its opening
    // quote, a bad escape at its backslash, and a raw control character at its own place. A
    // misspelt literal such as "tru" is reported at its first letter. A byte order mark is not
    // skipped, and an invalid byte is shown as U+FFFD.
    const std::pair<std::string, ParseError> cases[] = {
        {"", {1, 1, "expected a value, found the end of the text"}},
        {"   ", {1, 4, "expected a value, found the end of the text"}},
        {"{\"a\":1,}", {1, 8, "expected a string key, found '}'"}},
        {"[1,]", {1, 4, "expected a value, found ']'"}},
        {"[1 2]", {1, 4, "expected ',' or ']', found '2'"}},
        {"[1", {1, 3, "expected ',' or ']', found the end of the text"}},
        {"{\"a\":1", {1, 7, "expected ',' or '}', found the end of the text"}},
        {"{\"a\":1 \"b\"}", {1, 8, "expected ',' or '}', found '\"'"}},
        {"{\"a\" 1}", {1, 6, "expected ':' after the key, found '1'"}},
        {"{\"a\"", {1, 5, "expected ':' after the key, found the end of the text"}},
        {"{1:2}", {1, 2, "expected a string key, found '1'"}},
        {"01", {1, 2, "leading zeros are not allowed"}},
        {"-", {1, 2, "expected a digit"}},
        {"-a", {1, 2, "expected a digit"}},
        {"1.", {1, 3, "expected a digit after '.'"}},
        {"1e", {1, 3, "expected an exponent"}},
        {"1e+", {1, 4, "expected an exponent"}},
        {"\"a\tb\"", {1, 3, "unescaped control character in string"}},
        {"\n  \"a\nb\"", {2, 5, "unescaped control character in string"}},
        {"[\"open", {1, 2, "unterminated string"}},
        {"\"ends in \\", {1, 1, "unterminated string"}},
        {"\"\\x\"", {1, 2, "invalid escape in string"}},
        {"\"\\u12G4\"", {1, 2, "invalid \\u escape"}},
        {"\"\\u12", {1, 2, "invalid \\u escape"}},
        {"\xEF\xBB\xBF{}", {1, 1, "expected a value, found '\xEF\xBB\xBF'"}},
        {"{\"a\":1} x", {1, 9, "unexpected 'x' after the value"}},
        {"truex", {1, 5, "unexpected 'x' after the value"}},
        {"[1],", {1, 4, "unexpected ',' after the value"}},
        {"tru", {1, 1, "expected a value, found 't'"}},
        {"nul", {1, 1, "expected a value, found 'n'"}},
        {"@", {1, 1, "expected a value, found '@'"}},
        {"\u00E9x", {1, 1, "expected a value, found '\u00E9'"}},
        {"[\n\u00E9", {2, 1, "expected a value, found '\u00E9'"}},
        {"\"\u00E9\"x", {1, 4, "unexpected 'x' after the value"}},
        {"[1,\r\n\u00E9", {2, 1, "expected a value, found '\u00E9'"}},
        {"[\xFF]", {1, 2, "expected a value, found '\uFFFD'"}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        try {
            JSONDocument::parse(text);
            // Reached only when parse accepts the text. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "parsed";
        } catch (const ParseError& error) {
            // The parts are compared one by one, so a failure tells whether the place or the
            // wording differs.
            EXPECT_EQ(error.line(), expected.line());
            EXPECT_EQ(error.column(), expected.column());
            EXPECT_EQ(error.message(), expected.message());
        }
    }
}

TEST(JSONDocument, ReadsAtMostOneHundredAndTwentyEightLevels)
{
    // Gives n opening and n closing brackets, so the bracket that opens level n stands at column
    // n.
    const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    EXPECT_EQ(printed(nested(128), false), nested(128));
    try {
        JSONDocument::parse(nested(129));
        ADD_FAILURE() << "129 levels parsed";
    } catch (const ParseError& error) {
        // The limit is reported at the bracket that opens level 129, hence column 129.
        EXPECT_EQ(error, ParseError(1, 129, "nesting is deeper than 128 levels"));
    }
    try {
        // Objects and arrays share one depth count: after 128 arrays the brace at column 129 is
        // one level too many. The missing value further on is never reported, because the depth is
        // checked as the brace opens.
        JSONDocument::parse(std::string(128, '[') + "{\"a\":" + std::string(128, ']'));
        ADD_FAILURE() << "129 levels parsed";
    } catch (const ParseError& error) {
        EXPECT_EQ(error, ParseError(1, 129, "nesting is deeper than 128 levels"));
    }
}

TEST(JSONDocument, PrintsBackWhatItReadExceptWhiteSpace)
{
    // The source mixes spellings that a normalising printer would lose: "1.50E+3", "-0", an
    // escaped slash, a key written as an escape, and the key "a" twice.
    const std::string source = "{ \"a\" : [ 1.50E+3 , -0, \"\\/\\u00e9\\n\" ],\"a\":{},\"\\u0041\":[],\"t\":[true,false,null]}";
    EXPECT_EQ(printed(source, false), "{\"a\":[1.50E+3,-0,\"\\/\\u00e9\\n\"],\"a\":{},\"\\u0041\":[],\"t\":[true,false,null]}");
    EXPECT_EQ(printed(source, true),
              "{\n  \"a\": [\n    1.50E+3,\n    -0,\n    \"\\/\\u00e9\\n\"\n  ],\n  \"a\": {},\n  \"\\u0041\": [],\n"
              "  \"t\": [\n    true,\n    false,\n    null\n  ]\n}");
    // Printing pretty and reading again must lose nothing, so the compact forms of both agree.
    EXPECT_EQ(printed(printed(source, true), false), printed(source, false));
    EXPECT_EQ(printed(" 7 ", true), "7");

    const JSONValue parsed = JSONDocument::parse(source);
    // Index 2 is right because the duplicate "a" is kept as a member of its own. The key is
    // decoded, while rawKey keeps the source spelling with its quotes.
    EXPECT_EQ(parsed.members()[2].key, "A");
    EXPECT_EQ(parsed.members()[2].rawKey, "\"\\u0041\"");
    // Equality follows the source spelling, not the value, so "1.0" differs from "1" and an
    // escaped A from a plain one. Only white space is ignored.
    EXPECT_NE(JSONDocument::parse("1.0"), JSONDocument::parse("1"));
    EXPECT_NE(JSONDocument::parse("\"\\u0041\""), JSONDocument::parse("\"A\""));
    EXPECT_EQ(JSONDocument::parse("{\"a\":[1]}"), JSONDocument::parse(" { \"a\" : [ 1 ] } "));
}

TEST(JSONStringEscaping, EscapesAndUnescapesStringContent)
{
    const TransformCase cases[] = {
        {"escape.json", "\n\"\u0001", "\\n\\\"\\u0001"},
        {"escape.json", "a/b\\c\t\b\f\r\u001F\u007F é", "a/b\\\\c\\t\\b\\f\\r\\u001f\u007F é"},
        {"escape.json", "\u2028\u2029", "\\u2028\\u2029"},
        {"unescape.json", "\"A\"", "A"},
        {"unescape.json", "\"", "\""},
        {"unescape.json", "\"\"", ""},
        {"unescape.json", "a\\nb\\t\\/\\\\\\\"", "a\nb\t/\\\""},
        {"unescape.json", "\\ud83d\\ude00", "\U0001F600"},
        {"unescape.json", "\\ud83dx\\ude00", "x\U0001F600"},
        {"unescape.json", "\\ude00", "\uFFFD"},
        {"unescape.json", "\\ud83d", ""},
        {"unescape.json", "\\ud83d\\n\\ude00", "\n\uFFFD"},
        {"unescape.json", "\\u00E9\\u00e9", "éé"},
        {"unescape.json", "end\\", TransformError::invalidInput("Unfinished escape at the end")},
        {"unescape.json", "\\u12", TransformError::invalidInput("Short \\u escape")},
        {"unescape.json", "\\u12éx", TransformError::invalidInput("Invalid \\u escape: 12éx")},
        {"unescape.json", "\\q", TransformError::invalidInput("Invalid escape \\q")},
    };
    testing::expectTransforms(cases);
}

} // namespace
} // namespace tavlo
