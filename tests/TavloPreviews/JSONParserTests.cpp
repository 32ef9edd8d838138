// The previews' JSON reader: where invalid documents stop, numbers kept as written, the depth
// limit, the indented printing and the string escapes, and the children an outline shows.
#include "TavloPreviews/JSONParser.h"

#include "PreviewsTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlo::previews {
namespace {

using testing::repeated;

TEST(JSONParserTests, InvalidTextsReportTheLineWhereReadingStopped)
{
    struct Case {
        std::string text;
        std::int64_t line;
    };
    const std::vector<Case> cases{
        {"", 1},
        {"  ", 1},
        {"\n\n", 3},
        {"{\n\"a\": 1,\n}", 3}, // the brace stands where a key is required
        {"[\"a\nb\"]", 2}, // a raw line feed in a string fails just after itself
        {"+1", 1},
        {".5", 1},
        {"1.", 1},
        {"1e", 1},
        {"-", 1},
        {"[1,]", 1},
        {"{\"a\":1,}", 1},
        {"truex", 1},
        {"[true1]", 1},
        {"}\n", 1},
        {"{} x", 1},
        {"\"\\ud83d\"", 1},
        {"\"\\ude00\"", 1},
        {"\"\\ud83dx\"", 1},
        {"\"\\ud83d\\u0041\"", 1},
        {"\"\\q\"", 1},
        {"\"\\u12g4\"", 1},
        {"\"open", 1},
        {"{\"a\" 1}", 1},
        {"{1:2}", 1},
        {"nul", 1},
        {"\xEF\xBB\xBF{}", 1}, // a byte-order mark is no whitespace
        {"[\n1\n2]", 3},
        {"\f{}", 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const JSONParseResult result = JSONParser::parse(test.text);
        EXPECT_FALSE(result.isValid());
        // Equality with `invalid(line)` compares the line as well, so a text refused at the wrong
        // place fails.
        EXPECT_EQ(result, JSONParseResult::invalid(test.line));
    }
}

TEST(JSONParserTests, NumbersKeepTheirSourceText)
{
    // The literals include forms a number type would lose: the last has 30 digits and an exponent
    // that a double rounds to zero. Leading zeros are accepted, although the JSON grammar forbids
    // them.
    for (const std::string literal : {"007", "-0", "1E+2", "1.50", "-00", "123456789012345678901234567890e-999"}) {
        SCOPED_TRACE(literal);
        const JSONParseResult result = JSONParser::parse(literal);
        ASSERT_TRUE(result.isValid());
        EXPECT_EQ(result.root(), JSONNode::number(literal));
    }
    // Numbers compare by their text and not by value, so 1.0 and 1 differ.
    EXPECT_NE(JSONParser::parse("1.0"), JSONParser::parse("1"));
}

TEST(JSONParserTests, ValidDocumentsParseToTheirTree)
{
    struct Case {
        std::string text;
        JSONNode tree;
    };
    // A repeated key keeps both members, in order. The surrogate pair joins to 0x10000 + 0x3D *
    // 0x400 + 0x200 = 0x1F600. The NUL string is built by length because a C string would end
    // before it. A malformed byte inside a string becomes U+FFFD and does not make the document
    // invalid.
    const std::vector<Case> cases{
        {"[]", JSONNode::array({})},
        {"{}", JSONNode::object({})},
        {"{\"a\":1,\"a\":2}", JSONNode::object({{"a", JSONNode::number("1")}, {"a", JSONNode::number("2")}})},
        {"\"x\"", JSONNode::string("x")},
        {"true", JSONNode::boolean(true)},
        {"false", JSONNode::boolean(false)},
        {"null", JSONNode::null()},
        {"{}\r\n", JSONNode::object({})},
        {"\"\\ud83d\\ude00\"", JSONNode::string("\U0001F600")},
        {"\"\\u0000\"", JSONNode::string(std::string(1, '\0'))},
        {"\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"", JSONNode::string("/\b\f\n\r\t\"\\")},
        {"\"\xFF\"", JSONNode::string("\uFFFD")},
        {" [1 , {\"k\" : null}] ", JSONNode::array({JSONNode::number("1"), JSONNode::object({{"k", JSONNode::null()}})})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const JSONParseResult result = JSONParser::parse(test.text);
        ASSERT_TRUE(result.isValid());
        EXPECT_EQ(result.root(), test.tree);
        // Equal trees must hash alike, or a hashed container would fail to find a tree it holds.
        EXPECT_EQ(std::hash<JSONNode>{}(result.root()), std::hash<JSONNode>{}(test.tree));
    }
}

TEST(JSONParserTests, OneHundredTwentyEightContainersMayBeOpenAtOnce)
{
    EXPECT_TRUE(JSONParser::parse(repeated("[", 128) + repeated("]", 128)).isValid());
    // Objects and arrays share one count: 127 objects and the array inside them make 128.
    EXPECT_TRUE(JSONParser::parse(repeated("{\"a\":", 127) + "[]" + repeated("}", 127)).isValid());
    // The 129th bracket stands on the third line.
    const std::string tooDeep = repeated("[", 100) + "\n\n" + repeated("[", 29) + repeated("]", 129);
    // The brackets balance, 100 + 29 opened and 129 closed, so depth is the only reason to refuse
    // the text, and reading stops at the opening bracket that goes too far.
    EXPECT_EQ(JSONParser::parse(tooDeep), JSONParseResult::invalid(3));
}

TEST(JSONParserTests, PrettyPrintingIndentsByTwoSpacesALevel)
{
    const JSONParseResult result = JSONParser::parse(R"({"a":[1,{}],"b":"x"})");
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(result.root().prettyPrinted(0),
              "{\n"
              "  \"a\": [\n"
              "    1,\n"
              "    {}\n"
              "  ],\n"
              "  \"b\": \"x\"\n"
              "}");
    // An empty container stays on one line whatever its level.
    EXPECT_EQ(JSONNode::array({}).prettyPrinted(3), "[]");
    // The argument is the level of the node itself: at level 1 the elements are indented by (1 +
    // 1) * 2 = 4 spaces and the closing bracket by 2. The opening bracket gets no indent, since it
    // follows a key or an indent already written.
    EXPECT_EQ(JSONNode::array({JSONNode::null()}).prettyPrinted(1), "[\n    null\n  ]");
}

TEST(JSONParserTests, QuotingEscapesControlsAndNormalisesEscapes)
{
    EXPECT_EQ(JSONNode::quoted("a\tb"), "\"a\\tb\"");
    EXPECT_EQ(JSONNode::quoted("\x01\x1F\b\f"), "\"\\u0001\\u001f\\u0008\\u000c\"");
    // Quote and backslash are escaped, while the slash, DEL and non-ASCII characters pass through.
    EXPECT_EQ(JSONNode::quoted("\"\\/\x7F\u00e9"), "\"\\\"\\\\/\x7F\u00e9\"");
    const JSONParseResult parsed = JSONParser::parse("\"\\/\\u0041\"");
    ASSERT_TRUE(parsed.isValid());
    EXPECT_EQ(parsed.root().prettyPrinted(0), "\"/A\"");
}

TEST(JSONParserTests, ChildrenKeyArrayElementsByPosition)
{
    const JSONParseResult parsed = JSONParser::parse("[true, 2, \"3\"]");
    ASSERT_TRUE(parsed.isValid());
    const auto children = parsed.root().children();
    ASSERT_TRUE(children);
    ASSERT_EQ(children->size(), 3U);
    EXPECT_EQ((*children)[0].key, "0");
    // Positions count from 0 and become text keys, so array elements and object members can be
    // shown as the same kind of row.
    EXPECT_EQ((*children)[2], (JSONMember{"2", JSONNode::string("3")}));
    // A leaf has no children at all, whereas an empty container has an empty list, so an outline
    // can tell the two apart.
    EXPECT_EQ(JSONNode::string("x").children(), std::nullopt);
    EXPECT_EQ(JSONNode::object({}).children(), std::vector<JSONMember>{});
    EXPECT_EQ(JSONNode::array({}).children(), std::vector<JSONMember>{});
}

TEST(JSONParserTests, EqualityIsStructuralAndOrdered)
{
    // Members in another order make a different tree, although JSON itself gives their order no
    // meaning; white space between tokens makes no difference.
    EXPECT_NE(JSONParser::parse(R"({"a":1,"b":2})"), JSONParser::parse(R"({"b":2,"a":1})"));
    EXPECT_EQ(JSONParser::parse(R"({"a":1,"b":2})"), JSONParser::parse(R"( { "a" : 1 , "b" : 2 } )"));
}

} // namespace
} // namespace tavlo::previews
