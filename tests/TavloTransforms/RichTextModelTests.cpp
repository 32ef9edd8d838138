// The rich text model's operations: normalising, trimming, plain text and equality.
#include "RichTextTesting.h"

#include "TavloTransforms/InlineNormalization.h"
#include "TavloTransforms/InlineTrimming.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace richtext;

// One row of a table-driven test; the rule is shown as the trace of a failing row.
struct InlinesCase {
    std::string rule;
    Inlines input;
    Inlines expected;
};

TEST(RichTextModel, NormalisingDropsEmptiesAndMergesNeighbours)
{
    // The rows also fix the order of work. A link holding an empty text goes because its child is
    // dropped first and leaves it childless. Two strong marks holding emphasis "a" and emphasis
    // "b", "c" first become one strong with three children; then the two emphases, now neighbours,
    // merge to "ab", so merging has to be repeated inside the joined list.
    const InlinesCase cases[] = {
        {"texts join and empty texts go", {text("a"), text(""), text("b")}, {text("ab")}},
        {"equal marks merge", {strong({text("a")}), strong({text("b")})}, {strong({text("ab")})}},
        {"different marks stay apart", {strong({text("a")}), emphasis({text("b")})}, {strong({text("a")}), emphasis({text("b")})}},
        {"links to one url merge their children",
         {link("u", {text("a")}), link("u", {strong({text("b")})})},
         {link("u", {text("a"), strong({text("b")})})}},
        {"links to different urls stay apart",
         {link("u", {text("a")}), link("v", {text("b")})},
         {link("u", {text("a")}), link("v", {text("b")})}},
        {"empty code, childless marks and links go; an image without alt stays",
         {code(""), emphasis({}), link("u", {text("")}), image("p.png", "")},
         {image("p.png", "")}},
        {"code and line breaks never merge",
         {code("a"), code("b"), lineBreak(), lineBreak()},
         {code("a"), code("b"), lineBreak(), lineBreak()}},
        {"a dropped mark lets its neighbours merge", {text("a"), strong({}), text("b")}, {text("ab")}},
        {"merged marks merge their boundary again",
         {strong({emphasis({text("a")})}), strong({emphasis({text("b")}), text("c")})},
         {strong({emphasis({text("ab")}), text("c")})}},
        {"normalising reaches into children", {emphasis({text("a"), text(""), text("b")})}, {emphasis({text("ab")})}},
    };
    for (const InlinesCase& testCase : cases) {
        SCOPED_TRACE(testCase.rule);
        // The streamed message is evaluated when the comparison fails, so the second normalisation
        // costs nothing in a passing run.
        EXPECT_EQ(normalizeInlines(testCase.input), testCase.expected) << described(normalizeInlines(testCase.input));
    }
}

// Words w0 to w4999 in separate strong marks must collapse into one mark with one text of 28890
// characters. A merge that lost or reordered a child at any join would change that text.
TEST(RichTextModel, NormalisingThousandsOfAdjacentMarksKeepsEveryChild)
{
    Inlines words;
    std::string expected;
    for (int index = 0; index < 5000; ++index) {
        words.push_back(strong({text("w" + std::to_string(index) + " ")}));
        expected += "w" + std::to_string(index) + " ";
    }
    EXPECT_EQ(normalizeInlines(words), (Inlines{strong({text(expected)})}));
}

TEST(RichTextModel, TrimmingRemovesSpacesAndLineBreaksAtTheEdgesOnly)
{
    // Trimming works inwards from both ends and stops at the first thing that is no space or line
    // break. Code and images stop it, so the text after an image keeps its leading space. A mark
    // that becomes empty is removed and trimming goes on with its neighbour. A space followed by
    // U+0301 forms one character with it and therefore stays.
    const InlinesCase cases[] = {
        {"spaces and breaks around a text", {text("  "), lineBreak(), text(" a "), lineBreak()}, {text("a")}},
        {"a mark of a space alone goes", {strong({text(" ")}), text("b")}, {text("b")}},
        {"a mark is trimmed inside", {strong({text(" "), text("a")})}, {strong({text("a")})}},
        {"tabs and no-break spaces stay", {text("\ta\u00A0")}, {text("\ta\u00A0")}},
        {"code keeps its spaces", {code(" x "), text(" ")}, {code(" x ")}},
        {"an image at the edge stays", {image("p", ""), text(" a ")}, {image("p", ""), text(" a")}},
        {"spaces and breaks alone trim to nothing", {text(" "), lineBreak(), strong({text("  ")})}, {}},
        {"a space carrying a combining mark is no space", {text(" \u0301a ")}, {text(" \u0301a")}},
    };
    for (const InlinesCase& testCase : cases) {
        SCOPED_TRACE(testCase.rule);
        EXPECT_EQ(trimInlines(testCase.input), testCase.expected) << described(trimInlines(testCase.input));
    }
    // For a single inline the result is optional: an element that is trimmed away completely is
    // reported as nullopt.
    EXPECT_EQ(trimLeadingSpaces(lineBreak()), std::nullopt);
    // The last text vanishes, which makes "a " the new edge, so that one loses its space as well.
    EXPECT_EQ(trimTrailingSpaces(link("u", {text("a "), text(" ")})), link("u", {text("a")}));
}

TEST(RichTextModel, PlainTextWritesTextsAltsAndLineBreaks)
{
    std::string plain;
    // appendPlainText adds to the string and does not clear it, so the three results join up. The
    // link's url and the image's source leave no trace in the text.
    for (const RichInline& element : {link("u", {text("see "), strong({text("this")})}), lineBreak(), image("p", "logo")})
        appendPlainText(element, plain);
    EXPECT_EQ(plain, "see this\nlogo");
}

TEST(RichTextModel, EqualityIsStructuralUpToCanonicalEquivalence)
{
    // The two spellings differ in their bytes: U+00E9 takes two in UTF-8, e followed by U+0301
    // takes three. A plain byte comparison of the strings would fail this line and the next.
    EXPECT_EQ(text("caf\u00E9"), text("cafe\u0301"));
    EXPECT_EQ(codeBlock("x", "caf\u00E9"), codeBlock("x", "cafe\u0301"));
    EXPECT_NE(text("a"), code("a"));
    // A missing language and an empty one are different values.
    EXPECT_NE(codeBlock("x"), codeBlock("x", ""));
    EXPECT_NE(numbered(1, {{paragraph("a")}}), numbered(2, {{paragraph("a")}}));
    // bullets also passes 1 as its start, so these two lists differ in nothing but being ordered.
    EXPECT_NE(numbered(1, {{paragraph("a")}}), bullets({{paragraph("a")}}));
    // One row of one cell against the same row with an extra empty cell: empty cells count.
    EXPECT_NE(table({{{text("a")}}}), table({{{text("a")}, {}}}));
    EXPECT_EQ(heading(2, {link("u", {text("x")})}), heading(2, {link("u", {text("x")})}));
}

} // namespace
} // namespace tavlo
