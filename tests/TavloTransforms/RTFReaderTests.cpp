/*
 * Feeds short RTF strings to RTFParser::blocks and compares the resulting blocks with expected
 * ones, after both have gone through described. The rows of one table become separately named
 * tests through a parameterised suite. Two further tests cover what the table leaves out: groups
 * nested up to and beyond the parser's limit, and the link target taken from a field instruction.
 * The tests share no mutable state, so they can run in any order.
 */
#include "TavloTransforms/RTFParser.h"

#include "RichTextTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace richtext;

// expected is empty where the input gives no block, as with a lone low surrogate or a table cell
// still open when the input ends.
struct RTFCase {
    const char* name;
    std::string rtf;
    Blocks expected;
};

// Body text long enough that the size of a short paragraph against it decides its heading level.
const std::string body = "{\\fs24 The body of the document is set at twelve points.}\\par ";

const RTFCase readingCases[] = {
    {"empty input", "", {}},
    {"text without markup, raw line breaks not text", "plain\r\ntext\n here", {paragraph("plaintext here")}},
    {"paragraph mark inside the font table still ends the paragraph",
     "{\\rtf1 one{\\fonttbl{\\f0 Arial;}\\par}two}",
     {paragraph("one"), paragraph("two")}},
    {"E9 in the default code page", "\\'e9", {paragraph("é")}},
    {"E9 after ansicpg1251", "\\ansicpg1251 \\'e9", {paragraph("й")}},
    {"E9 after mac", "\\mac \\'e9", {paragraph("È")}},
    {"F0 FD FE after ansicpg1254", "\\ansicpg1254 \\'f0\\'fd\\'fe", {paragraph("ğış")}},
    {"unknown code page keeps the encoding", "\\ansicpg99999 \\'e9", {paragraph("é")}},
    {"windows-1252 never falls back", "\\'81", {paragraph("\u0081")}},
    {"bytes invalid in the page read as UTF-8", "\\ansicpg65001 \\'c3\\'a9\\'ff", {paragraph("é\uFFFD")}},
    {"u with its fallback dropped", "\\u8212?x", {paragraph("\u2014x")}},
    {"uc0 keeps the fallback", "\\uc0\\u8212?", {paragraph("\u2014?")}},
    {"uc2 drops two fallback characters", "\\uc2\\u8212\\'3f\\'3fx", {paragraph("\u2014x")}},
    {"negative u", "\\u-3913?", {paragraph("\uF0B7")}},
    {"surrogate pair", "\\u55357?\\u56832?", {paragraph("\U0001F600")}},
    {"lone low surrogate", "\\u56832?", {}},
    {"high surrogate not followed by a low one", "\\u55357?a\\u65?", {paragraph("aA")}},
    {"star group of an unknown word dropped", "a{\\*\\unknown hidden {inner}}b", {paragraph("ab")}},
    {"escaped braces and backslash are text", "\\{\\}\\\\", {paragraph("{}\\")}},
    {"hex cut short is text", "a\\'4", {paragraph("a4")}},
    {"hex not hexadecimal is text", "\\'zz", {paragraph("zz")}},
    {"backslash at the end dropped", "a\\", {paragraph("a")}},
    {"parameter too large is text", "\\fs99999999999999999999 x", {paragraph("99999999999999999999 x")}},
    {"surplus closing braces ignored", "}}a}", {paragraph("a")}},
    {"control symbols", "a\\~b\\_c\\-d", {paragraph("a\u00A0b\u2011cd")}},
    {"quote words", "\\ldblquote x\\rdblquote\\emdash\\tab y", {paragraph("\u201Cx\u201D\u2014\ty")}},
    {"line break inside a paragraph", "a\\line b", {paragraph({text("a"), lineBreak(), text("b")})}},
    {"quoted HYPERLINK field",
     "{\\field{\\*\\fldinst{HYPERLINK \"https://example.com/a\"}}{\\fldrslt{Example}}}",
     {paragraph({link("https://example.com/a", {text("Example")})})}},
    {"unquoted HYPERLINK takes the first word",
     "{\\field{\\*\\fldinst hyperlink  https://example.com \\\\o tip}{\\fldrslt Ex}}",
     {paragraph({link("https://example.com", {text("Ex")})})}},
    {"field without HYPERLINK", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}", {paragraph("3")}},
    {"bold, italic, struck in a link nest link, strong, emphasis, strike",
     "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt \\b\\i\\strike x}}",
     {paragraph({link("u", {strong({emphasis({strike({text("x")})})})})})}},
    {"b0 turns bold off", "\\b a\\b0 b", {paragraph({strong({text("a")}), text("b")})}},
    {"plain keeps the link",
     "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt \\b a\\plain b}}",
     {paragraph({link("u", {strong({text("a")}), text("b")})})}},
    {"size 48 is heading 1",
     body + "{\\fs48 Title}",
     {paragraph("The body of the document is set at twelve points."), heading(1, {text("Title")})}},
    {"size 34 is heading 2",
     body + "{\\fs34 Title}",
     {paragraph("The body of the document is set at twelve points."), heading(2, {text("Title")})}},
    {"size 28 and bold is heading 3, without its bold",
     body + "{\\fs28\\b Title}",
     {paragraph("The body of the document is set at twelve points."), heading(3, {text("Title")})}},
    {"size 28 not bold stays a paragraph",
     body + "{\\fs28 Title}",
     {paragraph("The body of the document is set at twelve points."), paragraph("Title")}},
    {"heading candidate of 121 characters",
     body + "{\\fs48 " + std::string(121, 'x') + "}",
     {paragraph("The body of the document is set at twelve points."), paragraph(std::string(121, 'x'))}},
    {"heading candidate with a line break",
     body + "{\\fs48 a\\line b}",
     {paragraph("The body of the document is set at twelve points."), paragraph({text("a"), lineBreak(), text("b")})}},
    {"bullet (raw 1252 byte) and tab", "\x95\titem", {bullets({{paragraph("item")}})}},
    {"bullet without tab or space", "\x95item", {paragraph("\u2022item")}},
    {"twelve, dot, tab", "12.\tx\\par 13)\ty", {numbered(12, {{paragraph("x")}, {paragraph("y")}})}},
    {"four digits are no marker", "1234.\tx", {paragraph("1234.\tx")}},
    {"listtext marker 3.", "{\\listtext 3.\\tab}x", {numbered(3, {{paragraph("x")}})}},
    {"another marker kind at level 0 starts a new list",
     "{\\listtext 1.}a\\par {\\listtext \u2022}b",
     {numbered(1, {{paragraph("a")}}), bullets({{paragraph("b")}})}},
    {"levels 1 and 2 nest one level deep",
     "{\\listtext 1.}a\\par \\ilvl1{\\listtext \u2022}b\\par \\ilvl2{\\listtext \u2022}c\\par \\pard{\\listtext 2.}d",
     {numbered(1, {{paragraph("a"), bullets({{paragraph("b")}, {paragraph("c")}})}, {paragraph("d")}})}},
    {"par in a table cell is a line break; breaks at the end of a cell go",
     "\\intbl a\\par b\\par\\cell c\\cell\\row",
     {table({{{text("a"), lineBreak(), text("b")}, {text("c")}}})}},
    {"cell and row without intbl give empty cells", "a\\cell\\row", {table({{{}}}), paragraph("a")}},
    {"nestcell and nestrow", "\\intbl x\\nestcell\\nestrow", {table({{{text("x")}}})}},
    {"a paragraph between rows splits the table",
     "\\intbl a\\cell\\row\\par\\intbl b\\cell\\row",
     {table({{{text("a")}}}), table({{{text("b")}}})}},
    {"input ending inside a cell loses the cell", "\\intbl a\\cell b", {}},
};

class RTFReadingTests : public ::testing::TestWithParam<RTFCase> { };

TEST_P(RTFReadingTests, ReadsTheDocument)
{
    // Comparing descriptions means that a difference which described leaves out would go
    // unnoticed.
    EXPECT_EQ(described(RTFParser::blocks(GetParam().rtf)), described(GetParam().expected));
}

// GoogleTest accepts letters, digits and underscores in these names and requires them to be
// unique. Names in the table must therefore still differ once every other character has become an
// underscore: "b0 turns bold off" becomes b0_turns_bold_off, and "a-b" would collide with "a b".
INSTANTIATE_TEST_SUITE_P(Cases, RTFReadingTests, ::testing::ValuesIn(readingCases), [](const auto& info) {
    std::string name;
    // The cast to unsigned char matters because std::isalnum is undefined for negative values
    // other than EOF, which a plain char above 127 can become.
    for (const char* character = info.param.name; *character; ++character)
        name += std::isalnum(static_cast<unsigned char>(*character)) ? *character : '_';
    return name;
});

TEST(RTFReaderLimitsTests, TextAfterDeepNestingIsReadAndTextTooDeepIsDropped)
{
    // The text inside 10,000 open groups is dropped; the text behind the closing braces is back at
    // the outer level and is read.
    const std::string deep = std::string(10'000, '{') + "deep" + std::string(10'000, '}') + "after";
    EXPECT_EQ(described(RTFParser::blocks(deep)), described(Blocks{paragraph("after")}));

    // Built from the constant, so the test follows a changed limit: text inside exactly
    // maximumOpenGroups groups is still kept. The fixed 2,000 below needs the limit to stay under
    // it, because otherwise the escaped brace would be kept as text.
    const std::string kept = std::string(RTFParser::maximumOpenGroups, '{') + "kept" + std::string(RTFParser::maximumOpenGroups, '}');
    EXPECT_EQ(described(RTFParser::blocks(kept)), described(Blocks{paragraph("kept")}));

    // An escaped brace inside the dropped groups does not close one.
    const std::string escaped = std::string(2'000, '{') + "\\}" + std::string(2'000, '}') + "\\b x";
    EXPECT_EQ(described(RTFParser::blocks(escaped)), described(Blocks{paragraph({strong({text("x")})})}));
}

// A quoted target runs to the closing quote and may hold spaces or be empty; without a closing
// quote there is no target. An unquoted one is the first word after the keyword, which is matched
// in any letter case and may follow other text.
TEST(RTFReaderLimitsTests, HyperlinkTargets)
{
    // std::nullopt means no target, which differs from the empty string that an empty pair of
    // quotes gives. In "x hyperlink  y z" the two spaces are skipped and y is taken up to the next
    // space.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {" HYPERLINK \"a b\" ", "a b"}, {"HYPERLINK \"\"", ""},     {"HYPERLINK \"open", std::nullopt}, {"HYPERLINK \"", std::nullopt},
        {"x hyperlink  y z", "y"},      {"HYPERLINK \\l x", "\\l"}, {"HYPERLINK   ", std::nullopt},     {"PAGE", std::nullopt},
    };
    for (const auto& [instruction, target] : cases) {
        SCOPED_TRACE(instruction);
        EXPECT_EQ(RTFParser::hyperlinkTarget(instruction), target);
    }
}

} // namespace
} // namespace tavlo
