// Structured shapes: the dispatcher's framing, strict JSON with its nesting limit, the markup
// branch with a real XML parser, the scan window, and the YAML and table tests.
#include "TavloDetection/JSONScanner.h"
#include "TavloDetection/StructuredShape.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

constexpr std::int64_t defaultLimit = 32768;

std::optional<StructuredShape> shape(StructuredShape::JSON json)
{
    return StructuredShape{std::move(json)};
}
std::optional<StructuredShape> shape(auto kind)
{
    return StructuredShape{kind};
}

std::string nestedArrays(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JSONScanner, AcceptsExactlyOneStrictValue)
{
    const std::pair<std::string, bool> cases[] = {
        {"{}", true},          {" [1, -0.5e+3, 0, \"a\\u00e9\\n\\/\", true, false, null, {\"k\" : [ ]}]\r\n", true},
        {"\"text\"", true},    {"-0", true},
        {"", false},           {" \t", false},
        {"[01]", false},       {"[1.]", false},
        {"[-]", false},        {"[1e]", false},
        {"[\"a\tb\"]", false}, // a raw tab inside a string
        {"[\"\\x\"]", false},  {"[\"\\u12g4\"]", false},
        {"[\"open", false},    {"[1,]", false},
        {"{\"a\":1,}", false}, {"{\"a\"}", false},
        {"{1:2}", false},      {"{\"a\" 1}", false},
        {"[1 2]", false},      {"[tru]", false},
        {"nul", false},        {"[1] x", false},
        {"[1]]", false},       {"[{]}", false},
    };
    for (const auto& [text, valid] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(JSONScanner::isValid(text), valid);
    }
}

TEST(JSONScanner, NestsAtMostFiveHundredAndTwelveLevels)
{
    EXPECT_TRUE(JSONScanner::isValid(nestedArrays(512)));
    EXPECT_FALSE(JSONScanner::isValid(nestedArrays(513)));
    // The container at the deepest level must be empty.
    EXPECT_FALSE(JSONScanner::isValid(std::string(512, '[') + "1" + std::string(512, ']')));
    EXPECT_TRUE(JSONScanner::isValid(std::string(511, '[') + "1" + std::string(511, ']')));
    // Far deeper input is refused at the limit, without recursing into it.
    EXPECT_FALSE(JSONScanner::isValid(std::string(30000, '[') + "]"));
}

TEST(StructuredShape, FramedTextsTakeTheJSONBranch)
{
    std::string longArray = "[   7";
    longArray += std::string(40000 - longArray.size() - 1, 'x') + "]";
    const std::pair<std::string, std::optional<StructuredShape>> cases[] = {
        {"{}", shape(StructuredShape::JSON{"object"})},
        {"[]", shape(StructuredShape::JSON{"array"})},
        {" {}", std::nullopt}, // not framed, and neither YAML nor a table
        {"{\"a\": 1, \"b\": 2,}", shape(StructuredShape::InvalidJSON{})},
        {"{\"a\" : 1 \"b\" : 2}", shape(StructuredShape::InvalidJSON{})},
        {"[1, 2, 3,]", std::nullopt},
        // Over the limit only the first bytes are looked at.
        {longArray, shape(StructuredShape::JSON{"array"})},
        {"[" + std::string(40000, ' ') + "]", std::nullopt},
        {"{" + std::string(40000, 'x') + "}", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(StructuredShape::detect(text, defaultLimit), expected);
    }
}

TEST(StructuredShape, MarkupIsHTMLByItsHeadAndXMLByAParse)
{
    const std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n"
                               "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
                               "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
                               "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
                               "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
                               "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
                               "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
                               "<!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
                               "<!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
                               "<!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
                               "]>\n<lolz>&lol9;</lolz>";
    const std::pair<std::string, std::optional<StructuredShape>> cases[] = {
        {"<P>Hello</P>", shape(StructuredShape::HTML{})},
        {"<!DOCTYPE HTML><title>x</title>", shape(StructuredShape::HTML{})},
        {"<Html lang=\"en\">", shape(StructuredShape::HTML{})},
        {"<note><to>Ada</to></note>", shape(StructuredShape::XML{true})},
        {"<NOTE><TO>Ada</TO></NOTE>", shape(StructuredShape::XML{true})},
        {"<note><to>Ada</note>", std::nullopt},
        {"<?xml version=\"1.0\"?>\n<note><to>Ada</note>", shape(StructuredShape::XML{false})},
        {"<?xml version=\"1.0\"?>\n<note/>", shape(StructuredShape::XML{true})},
        {"<!-- a comment --><empty/>", shape(StructuredShape::XML{true})},
        {"< p>", std::nullopt},
        {"<", std::nullopt},
        {"<ağaç>yaprak</ağaç>", shape(StructuredShape::XML{true})},
        // Nothing outside the document is fetched: the external entity stays unread and unused.
        {"<?xml version=\"1.0\"?><!DOCTYPE n [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><n>&e;</n>", shape(StructuredShape::XML{true})},
        // Expansion without end stops at expat's limits.
        {laughs, shape(StructuredShape::XML{false})},
        // Over the limit, markup is taken as well formed without a parse.
        {"<doc>" + std::string(40000, 'x'), std::nullopt},
        {"<doc>" + std::string(40000, '<') + ">", shape(StructuredShape::XML{true})},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_EQ(StructuredShape::detect(text, defaultLimit), expected);
    }
}

TEST(StructuredShape, ScanWindowEndsAtTheLastLineEndWithinItsBytes)
{
    std::string text(9000, 'a');
    text[5000] = '\n';
    EXPECT_EQ(StructuredShape::scanWindow(text), text.substr(0, 5000));
    const std::string unbroken(9000, 'a');
    EXPECT_EQ(StructuredShape::scanWindow(unbroken).size(), 8192u);
    // A character cut at the end is repaired.
    const std::string cut = std::string(8191, 'a') + "ş";
    EXPECT_EQ(StructuredShape::scanWindow(cut), std::string(8191, 'a') + "\xEF\xBF\xBD");
}

TEST(StructuredShape, YAMLNeedsKeysAndMoreThanAFlatNote)
{
    std::string comments;
    for (int line = 0; line < 397; ++line)
        comments += "# comment\n";
    const std::pair<std::string, bool> cases[] = {
        {"name: tavlo\nversion: 2", false},
        {"name: tavlo\nversion: 2\nlicense: mit", true},
        {"server:\n  port: 8080", true},
        {"---\nName: Tavlo\nVersion: 2", true},
        {"Name: Tavlo\nVersion: 2", false},
        {"items:\n- one\n- two\nname: x", true},
        {"name: tavlo\nversion: 2\nlicense: mit;", false},
        {"name: tavlo\nversion: 2\nlist: [a,", false},
        {"name: tavlo\n\tversion: 2\nlicense: mit", false},
        {"homepage: https://example.com\nrepo: https://git.example.com\nowner: ada", true},
        {"https://example.com\nhttps://example.org\nhttps://example.net", false},
        {"name:tavlo\nversion:2\nlicense:mit", false}, // no space after the colon
        {"\"quoted key\": 1\n'other': 2\n- x", true},
        {"Dear Ada: thanks\nFor this: and that\nBest: Bob", false},
        {"name: tavlo\r\nversion: 2\r\nlicense: mit\r\n", true},
        {comments + "a: 1\nb: 2\nc: 3", true},
        {comments + "#\n" + "a: 1\nb: 2\nc: 3", false}, // the third key is the 401st line
    };
    for (const auto& [text, yaml] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_EQ(StructuredShape::looksLikeYAML(text), yaml);
    }
}

TEST(StructuredShape, TablesHaveEvenDelimitersAndShortPlainFields)
{
    const std::string wide = std::string(41, 'x') + "," + std::string(41, 'y');
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"a,b\nc,d", std::nullopt},
        {"a,b\nc,d\ne,f", "csv"},
        {"a,b c d e\nc,d\ne,f", std::nullopt},
        {"a,b.\nc,d\ne,f", std::nullopt},
        {"a,b,c\nd,e\nf,g,h", std::nullopt},
        {"a;b\nc;d\ne;f", std::nullopt},
        {"a;b;c\nd;e;f", "csv"},
        {"name\tvalue\nx=1\t2", std::nullopt},
        {"name\tvalue\n\"x=(1)\"\t2", "tsv"},
        {"\tname\tvalue\n\tx\t2", "tsv"},
        {"a,\"b\nc,d\ne,f", std::nullopt},
        {"\"a,1\",b\n\"c,2\",d\n\"e,3\",f", "csv"},
        {wide + "\n" + wide + "\n" + wide, std::nullopt},
        {"a,b\r\nc,d\r\ne,f\r\n", "csv"},
        {"only one line, here", std::nullopt},
    };
    for (const auto& [text, delimiter] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_EQ(StructuredShape::csvDelimiter(text), delimiter);
    }
}

} // namespace
} // namespace tavlo
