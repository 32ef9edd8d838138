// The Markdown reader's blocks, line by line, and the Markdown test of plain texts.
#include "RichTextTesting.h"

#include "TavloTransforms/MarkdownParser.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace richtext;

// Source text and the blocks it must give, shared by the block, list and character tests.
struct MarkdownCase {
    std::string markdown;
    Blocks blocks;
};

TEST(MarkdownReader, ReadsBlocks)
{
    // A heading needs one to six hashes and a space. Two dashes under a text make a heading, while
    // a single one starts an empty list item. A fence closes on at least as many of its own
    // character, or at the end of the text, and its indent is taken off the code lines. A table
    // must start its paragraph, and its rows keep their own number of cells. A quote ends at the
    // first line without a marker. A final backslash breaks the line only if another line follows.
    const MarkdownCase cases[] = {
        {"", {}},
        {"\n  \n\t\n", {}},
        {"# Title #", {heading(1, {text("Title")})}},
        {"#Title", {paragraph("#Title")}},
        {"####### x", {paragraph("####### x")}},
        {"# #", {heading(1, {})}},
        {"### a ## b ###   ", {heading(3, {text("a ## b")})}},
        {"#  spaced      ###", {heading(1, {text("spaced")})}},
        {"Title\n===", {heading(1, {text("Title")})}},
        {"Title\n--", {heading(2, {text("Title")})}},
        {"Title\n-", {paragraph("Title"), bullets({{}})}},
        {"a\nb\n---", {heading(2, {text("a\nb")})}},
        {"```sh\nls", {codeBlock("ls", "sh")}},
        {"```a`b", {paragraph({text("```a`b")})}},
        {"~~~\ncode\n```\n~~~~", {codeBlock("code\n```")}},
        {"```  py  extra\nx\n   ````  ", {codeBlock("x", "py")}},
        {"  ```\n    a\n b\n  ```", {codeBlock("  a\nb")}},
        {"    a\n\n    b\n\n", {codeBlock("a\n\nb")}},
        {"text\n    more", {paragraph("text\nmore")}},
        {"\tcode", {codeBlock("code")}},
        {"> a\n> b\nc", {quote({paragraph("a\nb")}), paragraph("c")}},
        {">a\n>\n>  b", {quote({paragraph("a"), paragraph("b")})}},
        {"> # h\n> - i", {quote({heading(1, {text("h")}), bullets({{paragraph("i")}})})}},
        {"***", {rule()}},
        {"* * *\n- - -\n_ _ _", {rule(), rule(), rule()}},
        {"--*", {paragraph("--*")}},
        {"-foo\n1.foo", {paragraph("-foo\n1.foo")}},
        {"1234567890. x", {paragraph("1234567890. x")}},
        {"a | b\n--- | :-:\nc | d", {table({{{text("a")}, {text("b")}}, {{text("c")}, {text("d")}}})}},
        {"a | b\n---", {table({{{text("a")}, {text("b")}}})}},
        {"x\na | b\n--|--", {paragraph("x\na | b\n--|--")}},
        {"|a|b|\n|-|-|\n|c|\n|d|e|f|\nafter",
         {table({{{text("a")}, {text("b")}}, {{text("c")}}, {{text("d")}, {text("e")}, {text("f")}}}), paragraph("after")}},
        {"a \\| b | *c*\n-|-", {table({{{text("a | b")}, {emphasis({text("c")})}}})}},
        {"x\\y|\\\n-|-", {table({{{text("x\\y")}, {}}})}},
        {"one  \ntwo", {paragraph({text("one"), lineBreak(), text("two")})}},
        {"one\\\ntwo", {paragraph({text("one"), lineBreak(), text("two")})}},
        {"one\ntwo", {paragraph("one\ntwo")}},
        {"end\\", {paragraph("end\\")}},
        {"C:\\dir\\", {paragraph("C:\\dir\\")}},
        {"one\\\ntwo\\", {paragraph({text("one"), lineBreak(), text("two\\")})}},
        {"a\r\nb\rc", {paragraph("a\nb\nc")}},
    };
    for (const MarkdownCase& testCase : cases) {
        SCOPED_TRACE(testCase.markdown);
        const Blocks read = MarkdownParser::blocks(testCase.markdown);
        // The blocks actually read are printed on failure, while the trace shows the source.
        EXPECT_EQ(read, testCase.blocks) << described(read);
    }
}

TEST(MarkdownReader, ReadsLists)
{
    // A change of bullet character or of the number's punctuation starts a new list; later numbers
    // do not matter, as the list keeps only its start. Unlike a quote, an item takes in an
    // unmarked text line directly below it, but after a blank line the text must be indented to
    // stay inside. Dashes under an item's text underline it into a heading. Six spaces after the
    // marker are still spacing, while eight make the content a code block.
    const MarkdownCase cases[] = {
        {"- a\n- b", {bullets({{paragraph("a")}, {paragraph("b")}})}},
        {"- a\n* b", {bullets({{paragraph("a")}}), bullets({{paragraph("b")}})}},
        {"1) a\n2. b", {numbered(1, {{paragraph("a")}}), numbered(2, {{paragraph("b")}})}},
        {"3. a\n4. b", {numbered(3, {{paragraph("a")}, {paragraph("b")}})}},
        {"0. a", {numbered(0, {{paragraph("a")}})}},
        {"- a\n  - b", {bullets({{paragraph("a"), bullets({{paragraph("b")}})}})}},
        {"- a\nb", {bullets({{paragraph("a\nb")}})}},
        {"- a\n\nb", {bullets({{paragraph("a")}}), paragraph("b")}},
        {"- a\n\n  b", {bullets({{paragraph("a"), paragraph("b")}})}},
        {"- a\n---", {bullets({{heading(2, {text("a")})}})}},
        {"- a\n***", {bullets({{paragraph("a"), rule()}})}},
        {"- a\n> q", {bullets({{paragraph("a")}}), quote({paragraph("q")})}},
        {"- a\n# h", {bullets({{paragraph("a")}}), heading(1, {text("h")})}},
        {"- a\n1. b", {bullets({{paragraph("a")}}), numbered(1, {{paragraph("b")}})}},
        {"-      text", {bullets({{paragraph("text")}})}},
        {"-        code", {bullets({{codeBlock("code")}})}},
        {"- a\n\n\n- b\n\n", {bullets({{paragraph("a")}, {paragraph("b")}})}},
        {"text\n- item", {paragraph("text"), bullets({{paragraph("item")}})}},
        {"    - not a list", {codeBlock("- not a list")}},
        {"1.\n2. b", {numbered(1, {{}, {paragraph("b")}})}},
    };
    for (const MarkdownCase& testCase : cases) {
        SCOPED_TRACE(testCase.markdown);
        const Blocks read = MarkdownParser::blocks(testCase.markdown);
        EXPECT_EQ(read, testCase.blocks) << described(read);
    }
}

TEST(MarkdownReader, NestingBeyondItsLimitIsKeptAsText)
{
    // One marker more than the limit of 32, so the last one on each line has no quote left to
    // open.
    const std::string markers(33, '>');
    const Blocks read = MarkdownParser::blocks(markers + " *deep*\n" + markers + " line");
    const RichBlock* block = &read.front();
    int depth = 0;
    // Follows the first block of each quote down to the first block that is not a quote, which is
    // where the leftover marker must be.
    while (block->kind() == RichBlock::Kind::quote) {
        block = &block->blocks().front();
        ++depth;
    }
    EXPECT_EQ(depth, 32);
    // At the limit inline markup is not read either: the asterisks stay, and both lines join in
    // one paragraph of plain text.
    EXPECT_EQ(*block, paragraph("> *deep*\n> line"));
}

// The last row starts with a byte that cannot occur in UTF-8. It turns into the replacement
// character, and the emphasis right behind it is still read.
TEST(MarkdownReader, CountsCharactersNotBytes)
{
    const MarkdownCase cases[] = {
        // The tab stops after two characters, not after their five bytes.
        {"\u00E7\u00E7\tx", {paragraph("\u00E7\u00E7  x")}},
        // A delimiter carrying a combining mark is another character.
        {"*\u0301a*", {paragraph("*\u0301a*")}},
        {"#\u0301 x", {paragraph("#\u0301 x")}},
        // Decomposed input reads as its composed form.
        {"**cafe\u0301**", {paragraph({strong({text("caf\u00E9")})})}},
        {"\xFF*a*", {paragraph({text("\uFFFD"), emphasis({text("a")})})}},
    };
    for (const MarkdownCase& testCase : cases) {
        SCOPED_TRACE(testCase.markdown);
        const Blocks read = MarkdownParser::blocks(testCase.markdown);
        EXPECT_EQ(read, testCase.blocks) << described(read);
    }
}

TEST(MarkdownReader, LooksLikeMarkdownByScore)
{
    struct Sample {
        std::string text;
        bool looksLikeMarkdown;
    };
    // One weak sign such as a heading or a link is not enough, but two together are, and a fenced
    // block passes by itself. Blank lines between the signs do not weaken the result. The negative
    // rows hold near misses, such as a missing space after the hash or an empty label or
    // destination, which must add nothing.
    const Sample samples[] = {
        {"# Title\nplain line", false},
        {"# Title\n- item", true},
        {"| a | b |\n| a | b |\n| a | b |", true},
        {"**a** and [b](u)", true},
        {"[b](u)", false},
        {"# Title\n\n\n\n- item", true},
        {"```\ncode\n```", true},
        {"> quote\n1. one\n2) two", true},
        {"#Title\n-item\n[b] (u)\n**", false},
        {"  ## indented\n\t- item", true},
        {"[a](b c)\n__x__", false},
        {"[](u) [a]() **", false},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.text);
        EXPECT_EQ(MarkdownParser::looksLikeMarkdown(sample.text), sample.looksLikeMarkdown);
    }
}

TEST(MarkdownReader, LooksLikeMarkdownReadsOnlyTwoHundredLines)
{
    std::string text;
    // Each round adds a blank line as well, making 396 lines in all, so the limit can only fit if
    // blank lines are not counted.
    for (int line = 0; line < 198; ++line)
        text += "plain\n\n";
    // With 198 plain lines the heading is number 199 and the item number 200, so both signs are
    // still seen.
    EXPECT_TRUE(MarkdownParser::looksLikeMarkdown(text + "# Heading\n- item"));
    // One more plain line moves the item to number 201, out of reach, and the heading alone does
    // not suffice.
    EXPECT_FALSE(MarkdownParser::looksLikeMarkdown(text + "plain\n# Heading\n- item"));
}

} // namespace
} // namespace tavlo
