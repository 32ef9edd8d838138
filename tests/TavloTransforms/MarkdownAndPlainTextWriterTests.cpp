// The Markdown and plain-text writers' output, byte for byte.
#include "RichTextTesting.h"

#include "TavloTransforms/MarkdownWriter.h"
#include "TavloTransforms/PlainTextWriter.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavlo {
namespace {

using namespace richtext;

// One document with both renderings, so that the places where the two writers differ can be read
// side by side.
struct WriterCase {
    Blocks blocks;
    std::string markdown;
    std::string plainText;
};

TEST(MarkdownAndPlainTextWriters, WriteBlocksToTheByte)
{
    // The second item's number does not fit the signed 64-bit type of the first, so the writers
    // must get past the maximum without overflowing.
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    // Heading levels are clamped to 1 through 6. Blocks that render to nothing leave no extra
    // blank line. Continuation lines are indented by the marker's width, two for "- " and three
    // for "1. ". A fence grows past the longest backtick run in the code, so three inside need
    // four outside. In Markdown a line break in a heading or cell becomes a space, since either
    // must stay on one line, and short table rows are padded; plain text leaves them short.
    const WriterCase cases[] = {
        {{}, "", ""},
        {{paragraph("a"), rule(), paragraph("b")}, "a\n\n---\n\nb", "a\n\nb"},
        {{paragraph(Inlines{}), table({}), paragraph("b")}, "b", "b"},
        {{heading(0, {text("x")}), heading(9, {text("y")})}, "# x\n\n###### y", "x\n\ny"},
        {{heading(2, {text("a"), lineBreak(), text("b")})}, "## a b", "a\nb"},
        {{heading(1, {})}, "# ", ""},
        {{bullets({{paragraph("a")}, {paragraph("b")}})}, "- a\n- b", "\u2022 a\n\u2022 b"},
        {{numbered(9, {{paragraph("a")}, {paragraph("b")}})}, "9. a\n10. b", "9. a\n10. b"},
        {{numbered(-1, {{paragraph("a")}, {paragraph("b")}})}, "-1. a\n0. b", "-1. a\n0. b"},
        {{numbered(largest, {{paragraph("a")}, {paragraph("b")}})},
         "9223372036854775807. a\n9223372036854775808. b",
         "9223372036854775807. a\n9223372036854775808. b"},
        {{bullets({{paragraph("a"), bullets({{paragraph("b")}})}})}, "- a\n  - b", "\u2022 a\n  \u2022 b"},
        {{bullets({{paragraph({text("x"), lineBreak(), text("y")})}})}, "- x  \n  y", "\u2022 x\n  y"},
        {{bullets({{}})}, "- ", "\u2022 "},
        {{numbered(1, {{paragraph("a"), codeBlock("x\n\ny")}})}, "1. a\n   ```\n   x\n\n   y\n   ```", "1. a\n   x\n\n   y"},
        {{quote({paragraph("a"), paragraph("b")})}, "> a\n>\n> b", "a\n\nb"},
        {{quote({})}, ">", ""},
        {{codeBlock("x\n\n", "sh")}, "```sh\nx\n```", "x"},
        {{codeBlock("a ``` b")}, "````\na ``` b\n````", "a ``` b"},
        {{codeBlock("")}, "```\n\n```", ""},
        {{table({{{text("a")}, {text("b")}}, {{text("c")}}})}, "| a | b |\n| --- | --- |\n| c |  |", "a\tb\nc"},
        {{table({{{text("x|y")}, {text("p"), lineBreak(), text("q")}}})}, "| x\\|y | p q |\n| --- | --- |", "x|y\tp q"},
        {{table({{}})}, "", ""},
    };
    for (const WriterCase& testCase : cases) {
        // The trace prints the blocks, since a row of the table has no name of its own.
        SCOPED_TRACE(described(testCase.blocks));
        EXPECT_EQ(renderMarkdown(testCase.blocks), testCase.markdown);
        EXPECT_EQ(renderPlainText(testCase.blocks), testCase.plainText);
    }
}

TEST(MarkdownWriter, EscapesTextAndLineStarts)
{
    struct Escape {
        Inlines paragraph;
        std::string markdown;
    };
    // Characters are escaped just where they would be read as markup. Ten digits before a full
    // stop are too many for a list number, an underscore inside a word opens nothing, and an
    // asterisk with a combining mark is another character. A hard line break starts a new line, so
    // the line-start rules apply again after it.
    const Escape cases[] = {
        {{text("1. a # b")}, "1\\. a # b"},
        {{text("# title")}, "\\# title"},
        {{text("> x")}, "\\> x"},
        {{text("- x")}, "\\- x"},
        {{text("+ x")}, "\\+ x"},
        {{text("-")}, "\\-"},
        {{text("===")}, "\\==="},
        {{text("1)")}, "1\\)"},
        {{text("1234567890. x")}, "1234567890. x"},
        {{text("a"), lineBreak(), text("# b")}, "a  \n\\# b"},
        {{text("a*b_c [d] <e> \\ g `h`")}, "a\\*b_c \\[d\\] \\<e> \\\\ g \\`h\\`"},
        {{text("_x_")}, "\\_x\\_"},
        {{text("~~x~~ ~y")}, "\\~~x\\~~ ~y"},
        {{text(" a")}, " a"},
        // A line of "=" or of dashes alone would underline the line above into a heading.
        {{text("a\n=\nb\n--\nc\n+")}, "a\n\\=\nb\n\\--\nc\n\\+"},
        {{text("*\u0301")}, "*\u0301"},
    };
    for (const Escape& testCase : cases) {
        SCOPED_TRACE(described(testCase.paragraph));
        EXPECT_EQ(renderMarkdown({paragraph(testCase.paragraph)}), testCase.markdown);
    }
}

TEST(MarkdownWriter, WritesInlines)
{
    struct Inline {
        Inlines inlines;
        std::string markdown;
    };
    // Spaces at the edges move outside the delimiters, because "** a**" would not read back as
    // bold. Code takes a delimiter longer than any backtick run inside, with padding spaces if it
    // starts or ends with a backtick. The short angle form needs a label equal to the destination
    // and a scheme; "page" has none. In a destination that needs angle brackets, ">" becomes %3E
    // so it cannot close them.
    const Inline cases[] = {
        {{strong({text(" a ")})}, " **a** "},
        {{strong({text(" ")})}, " "},
        {{strong({emphasis({text("a")})})}, "***a***"},
        {{strike({text("s")}), text(" "), emphasis({code("c")})}, "~~s~~ *`c`*"},
        {{code("a`b")}, "``a`b``"},
        {{code("`a")}, "`` `a ``"},
        {{code("a``")}, "``` a`` ```"},
        {{link("https://x.org", {text("https://x.org")})}, "<https://x.org>"},
        {{link("mailto:a@b.c", {text("mailto:a@b.c")})}, "<mailto:a@b.c>"},
        {{link("https://x.org", {text("site")})}, "[site](https://x.org)"},
        {{link("a b>(c)", {strong({text("t")})})}, "[**t**](<a b%3E(c)>)"},
        {{link("page", {text("page")})}, "[page](page)"},
        {{image("p q.png", "a*b")}, "![a\\*b](<p q.png>)"},
        {{text("a"), lineBreak(), text("b")}, "a  \nb"},
    };
    for (const Inline& testCase : cases) {
        SCOPED_TRACE(described(testCase.inlines));
        EXPECT_EQ(renderMarkdown({paragraph(testCase.inlines)}), testCase.markdown);
    }
    // Without a language the fence line stays bare, and the code's own final break does not
    // produce an empty line.
    EXPECT_EQ(markdownCodeBlock("x\n", std::nullopt), "```\nx\n```");
}

} // namespace
} // namespace tavlo
