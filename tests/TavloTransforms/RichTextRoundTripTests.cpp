// Blocks written by a writer and read back by the reader of the same format come back equal: the
// writers escape what their readers would take as markup.
#include "RichTextTesting.h"

#include "TavloTransforms/HTMLParser.h"
#include "TavloTransforms/HTMLWriter.h"
#include "TavloTransforms/MarkdownParser.h"
#include "TavloTransforms/MarkdownWriter.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace richtext;

// Documents that both formats express exactly.
std::vector<Blocks> documents()
{
    // A document added here has to be normalised already, because it is compared directly with
    // what a reader delivers: two neighbouring texts in one paragraph would come back as one and
    // compare unequal. The list that starts at 9 crosses from one-digit to two-digit numbers,
    // which in Markdown changes the width of the marker and with it the indentation of an item's
    // content. The code spans contain backticks themselves, so in Markdown their delimiters must
    // be runs of another length.
    return {
        {paragraph("plain words, ça va, 日本語")},
        {paragraph("quotes and markup: <&>'\" &amp; <b>")},
        {paragraph("delimiters *a* _b_ [c](d) <e> \\ `f` ~~g~~ ![h](i) snake_case_name")},
        {paragraph("1. not a list"), paragraph("9) nor this"), paragraph("# not a heading"), paragraph("> not a quote"),
         paragraph("- not an item"), paragraph("+ nor this"), paragraph("---"), paragraph("***")},
        {heading(1, {text("Title "), strong({text("bold")})}), heading(6, {emphasis({text("small")})})},
        {paragraph({text("a "), strong({text("b "), emphasis({text("c")}), text(" d")}), text(" "), strike({text("e")})})},
        {paragraph({text("line"), lineBreak(), text("# next"), lineBreak(), text("1. third")})},
        {paragraph({code("a`b"), text(" "), code("``x"), text(" "), code("<tag> & *")})},
        {paragraph({link("https://example.com/a?b=c&d=e", {text("https://example.com/a?b=c&d=e")}), text(" "),
                    link("page (1).html", {text("spaces and parentheses")}), text(" "), link("q\"'", {strong({text("quoted")})})})},
        {paragraph({image("pictures/a b.png", "a picture"), text(" "), image("p.png", "")})},
        {bullets({{paragraph("one")}, {paragraph("two"), bullets({{paragraph("nested")}})}})},
        {numbered(0, {{paragraph("zero")}, {paragraph("one")}})},
        {numbered(9, {{paragraph("nine")}, {paragraph("ten")}, {paragraph("eleven")}})},
        {numbered(3, {{paragraph("a"), quote({paragraph("q")})}, {paragraph("b")}})},
        {quote({paragraph("quoted"), bullets({{paragraph("item")}}), quote({paragraph("inner")})})},
        {codeBlock("let a = 1;\n  indented\n\n<tag> & ```", "js")},
        {codeBlock("no language")},
        {table({{{text("h1")}, {strong({text("h2")})}}, {{text("a|b")}, {code("c")}}, {{}, {text("e")}}})},
        {paragraph("before"), rule(), paragraph("after")},
    };
}

TEST(RichTextRoundTrip, HTMLWriterThenHTMLReader)
{
    // Markdown has no way to write an empty language; HTML has.
    std::vector<Blocks> htmlDocuments = documents();
    // documents() returns a fresh vector, so this addition does not reach the Markdown test.
    htmlDocuments.push_back({codeBlock("x", "")});
    for (const Blocks& document : htmlDocuments) {
        const std::string html = renderHTML(document);
        // On failure the trace shows the written form and described shows what was read from it,
        // which tells whether the writer or the reader went astray.
        SCOPED_TRACE(html);
        const Blocks read = HTMLParser::blocksFromHTML(html);
        EXPECT_EQ(read, document) << described(read);
    }
}

TEST(RichTextRoundTrip, MarkdownWriterThenMarkdownReader)
{
    // The comparison below does not end the loop, so one run reports every document that fails to
    // come back.
    for (const Blocks& document : documents()) {
        const std::string markdown = renderMarkdown(document);
        SCOPED_TRACE(markdown);
        const Blocks read = MarkdownParser::blocks(markdown);
        EXPECT_EQ(read, document) << described(read);
    }
}

TEST(RichTextRoundTrip, SoftLineBreaksSurviveMarkdown)
{
    // One text of six lines separated by newline characters, not by lineBreak elements. Unescaped,
    // the second line would start a heading and the third a list, while a line of "=" or "--"
    // directly below paragraph text would turn that text into a heading. The result must still be
    // one paragraph with the same newlines in it.
    const Blocks document{paragraph("first\n# second\n- third\n=\n--\n+")};
    EXPECT_EQ(MarkdownParser::blocks(renderMarkdown(document)), document) << renderMarkdown(document);
}

} // namespace
} // namespace tavlo
