// Converting HTML into rich text: blocks, marks from elements and inline styles, white space,
// lists, tables, code and what is dropped.
#include "RichTextTesting.h"

#include "TavloTransforms/HTMLParser.h"

#include <gtest/gtest.h>

#include <span>

namespace tavlo {
namespace {

using namespace richtext;

// Converts small pieces of HTML and compares the resulting block tree with one built by the
// richtext helpers. Most tests fill a table of Case and pass it to expectBlocks, which parses each
// html string and prints the converted blocks when they differ. An empty block list is a valid
// expectation and means that the markup leaves nothing behind. The last two tests deal with
// nesting depth, and the final one skips parsing and hands HTMLParser::blocks a tree made in the
// test.
struct Case {
    std::string html;
    Blocks blocks;
};

// Cases are independent, and EXPECT lets the loop go on after a mismatch, so one run reports every
// failing snippet, with its HTML as the trace.
void expectBlocks(std::span<const Case> cases)
{
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.html);
        const Blocks converted = HTMLParser::blocksFromHTML(testCase.html);
        EXPECT_EQ(converted, testCase.blocks) << described(converted);
    }
}

TEST(HTMLConversion, BlocksAndParagraphs)
{
    // A div ends an open paragraph, which gives three paragraphs from "a", "b" and "c". Inside an
    // inline element a block cannot stand alone, so it becomes a line break, and only when that
    // element already has content before it: in the span, "b" joins the "a" outside, while "d"
    // gets a break. Unknown tags such as h7 pass their text on, and a blockquote with only white
    // space disappears.
    const Case cases[] = {
        {"<p>one</p><p>two</p>", {paragraph("one"), paragraph("two")}},
        {"<p>a<div>b</div>c</p>", {paragraph("a"), paragraph("b"), paragraph("c")}},
        {"<p><b>a<div>b</div></b></p>", {paragraph({strong({text("a"), lineBreak(), text("b")})})}},
        {"a<span><div>b</div>c<div>d</div></span>", {paragraph({text("abc"), lineBreak(), text("d")})}},
        {"<h2>  Title <br> </h2>", {heading(2, {text("Title")})}},
        {"<h7>x</h7>", {paragraph("x")}},
        {"<blockquote><p>q</p></blockquote><blockquote> </blockquote>", {quote({paragraph("q")})}},
        {"<hr><p>a</p>", {rule(), paragraph("a")}},
        {"<a href=x><h2>T</h2></a>", {}},
        {"text <b>bold</b> tail", {paragraph({text("text "), strong({text("bold")}), text(" tail")})}},
        {"a<!-- c -->b", {paragraph("ab")}},
    };
    expectBlocks(cases);
}

TEST(HTMLConversion, Lists)
{
    // A start value must be a whole integer that fits; "x", " 3" and the twenty-digit number all
    // fall back to 1, while -2 is kept. A list placed directly in a list joins the item before it,
    // or gets an item of its own if there is none. Stray text or a paragraph becomes an item too.
    // An empty li is kept as an empty item, but blank content outside an li adds nothing.
    const Case cases[] = {
        {"<ul><li>one</li><li>two</li></ul>", {bullets({{paragraph("one")}, {paragraph("two")}})}},
        {"<ol start=3><li>a</ol>", {numbered(3, {{paragraph("a")}})}},
        {"<ol start=-2><li>a</ol>", {numbered(-2, {{paragraph("a")}})}},
        {"<ol start=x><li>a</ol>", {numbered(1, {{paragraph("a")}})}},
        {"<ol start=\" 3\"><li>a</ol>", {numbered(1, {{paragraph("a")}})}},
        {"<ol start=99999999999999999999><li>a</ol>", {numbered(1, {{paragraph("a")}})}},
        {"<ul>\n  <li>a</li>\n  stray  \n</ul>", {bullets({{paragraph("a")}, {paragraph("\n  stray  \n")}})}},
        {"<ul><li>a</li><ul><li>b</li></ul></ul>", {bullets({{paragraph("a"), bullets({{paragraph("b")}})}})}},
        {"<ul><li>a<ul><li>b</li></ul></li></ul>", {bullets({{paragraph("a"), bullets({{paragraph("b")}})}})}},
        {"<ul><ul><li>b</li></ul></ul>", {bullets({{bullets({{paragraph("b")}})}})}},
        {"<ul><li></li><p>x</p><span> </span></ul>", {bullets({{}, {paragraph("x")}})}},
        {"<ul> </ul>", {}},
    };
    expectBlocks(cases);
}

TEST(HTMLConversion, CodeBlocksAndInlineCode)
{
    // One newline right after the opening tag is dropped, as HTML prescribes, but here "\r\n" is
    // kept. The language is taken from a class on pre or on a code element directly inside it;
    // with a b in between it is not found. Inline code keeps its double spaces, and a br inside it
    // leaves no trace, so "t" and "u" become "tu".
    const Case cases[] = {
        {"<pre>\nline\n  indented\n</pre>", {codeBlock("line\n  indented\n")}},
        {"<pre>\r\nx</pre>", {codeBlock("\r\nx")}},
        {"<pre class=\"lang-sh\">ls</pre>", {codeBlock("ls", "sh")}},
        {"<pre class=\"language-\">x</pre>", {codeBlock("x", "")}},
        {"<pre class=\"other highlight-source-go\">x</pre>", {codeBlock("x", "go")}},
        {"<pre><code class=\"language-x\">y</code></pre>", {codeBlock("y", "x")}},
        {"<pre><b><code class=\"language-x\">y</code></b></pre>", {codeBlock("y")}},
        {"<pre>\n</pre>", {}},
        {"<p><code>a  b</code> <kbd>K</kbd><tt>t<br>u</tt></p>", {paragraph({code("a  b"), text(" "), code("K"), code("tu")})}},
    };
    expectBlocks(cases);
}

TEST(HTMLConversion, LinksAndImages)
{
    // Spaces around a target are trimmed. An empty or fragment-only target leaves plain text. The
    // javascript scheme is recognised in any letter case, with a tab inside it or a control
    // character before it, and the link is then dropped but its text kept; "javascripts.html" has
    // no such scheme and stays a link. An image with embedded data: or no source is replaced by
    // its alt text, or by nothing if it has none.
    const Case cases[] = {
        {"<a href=\" page.html \">x</a>", {paragraph({link("page.html", {text("x")})})}},
        {"<a href=\"#top\">x</a>", {paragraph("x")}},
        {"<a href=\"\">x</a><a>y</a>", {paragraph("xy")}},
        {"<a href=\"JavaScript:alert(1)\">x</a>", {paragraph("x")}},
        {"<a href=\"java&#9;script:alert(1)\">x</a>", {paragraph("x")}},
        {"<a href=\"&#1;javascript:alert(1)\">x</a>", {paragraph("x")}},
        {"<a href=\"javascripts.html\">x</a>", {paragraph({link("javascripts.html", {text("x")})})}},
        {"<a href=u style=\"font-weight:bold\">x</a>", {paragraph({link("u", {text("x")})})}},
        {"<img src=p.png alt=Logo>", {paragraph({image("p.png", "Logo")})}},
        {"<img src=\"data:image/png;base64,AA\" alt=Logo>", {paragraph("Logo")}},
        {"<img src=\"data:image/png;base64,AA\">", {}},
        {"<img src=\"DATA:x\" alt=a>", {paragraph({image("DATA:x", "a")})}},
        {"<img alt=only>", {paragraph("only")}},
    };
    expectBlocks(cases);
}

TEST(HTMLConversion, MarksFromElementsAndStyles)
{
    // Weight 700 is bold and 599 is not. On a strong element, "normal" cancels the mark, but a
    // weight of 300 on b does not. When a property is repeated the last value wins, while
    // text-decoration takes precedence over text-decoration-line even if the latter comes later.
    // Marks are nested in a fixed order, strike outside emphasis outside strong, whatever the
    // order of the style declarations, and neighbours with equal marks are merged.
    const Case cases[] = {
        {"<span style=\"font-weight: 700\">x</span>", {paragraph({strong({text("x")})})}},
        {"<span style=\"font-weight:599\">x</span>", {paragraph("x")}},
        {"<span style=\"FONT-WEIGHT: BOLD\">x</span>", {paragraph({strong({text("x")})})}},
        {"<strong style=\"font-weight:normal\">x</strong>", {paragraph("x")}},
        {"<b style=\"font-weight:300\">x</b>", {paragraph({strong({text("x")})})}},
        {"<span style=\"text-decoration:none;text-decoration-line:line-through\">x</span>", {paragraph("x")}},
        {"<span style=\"text-decoration-line:underline line-through\">x</span>", {paragraph({strike({text("x")})})}},
        {"<u>x</u><cite>y</cite>", {paragraph({text("x"), emphasis({text("y")})})}},
        {"<s><i><b>x</b></i></s>", {paragraph({strike({emphasis({strong({text("x")})})})})}},
        {"<span style=\"font-style:italic;font-weight:bold;text-decoration:line-through\">x</span>",
         {paragraph({strike({emphasis({strong({text("x")})})})})}},
        {"<span style=\":x:italic; font-style : italic ;;\">x</span>", {paragraph({emphasis({text("x")})})}},
        {"<span style=\"font-style:normal; font-style:italic\">x</span>", {paragraph({emphasis({text("x")})})}},
        {"<b>a</b><b>b</b>", {paragraph({strong({text("ab")})})}},
    };
    expectBlocks(cases);
}

TEST(HTMLConversion, WhiteSpaceCollapsesAsShown)
{
    // Of several spaces in a row the first survives, even across a mark: in "a <b> b </b> c" the
    // space after "a" and the one after "b" stay, and those following them go. Spaces next to a
    // break are removed in plain text, but the marked "x " before a br keeps its own. Code is
    // exempt, and its outer spaces remain. A br alone makes no paragraph.
    const Case cases[] = {
        {"<p>  a\n\t b  </p>", {paragraph("a b")}},
        {"<p>a\u00A0\u00A0b</p>", {paragraph("a  b")}},
        {"<p>a <br> b</p>", {paragraph({text("a"), lineBreak(), text("b")})}},
        {"<p>a<br><br>b</p>", {paragraph({text("a"), lineBreak(), lineBreak(), text("b")})}},
        {"<p>a <br> <br> <br> b</p>", {paragraph({text("a"), lineBreak(), lineBreak(), lineBreak(), text("b")})}},
        {"<br>", {}},
        {"<p>a <b> b </b> c</p>", {paragraph({text("a "), strong({text("b ")}), text("c")})}},
        {"<p>a <b>x <br> y</b></p>", {paragraph({text("a "), strong({text("x "), lineBreak(), text("y")})})}},
        {"<p>a<code> x </code> b</p>", {paragraph({text("a"), code(" x "), text(" b")})}},
        {"a<span></span>b", {paragraph("ab")}},
    };
    expectBlocks(cases);
}

TEST(HTMLConversion, Tables)
{
    // Rows may differ in length; a short row is not filled up. Captions and text outside cells are
    // dropped, and thead and tbody rows form one sequence. A cell holds only inline content, so
    // two paragraphs are joined by a line break, a list becomes text with bullet signs, a heading
    // becomes plain text and a rule leaves the cell empty. A table without any cell yields no
    // block.
    const Case cases[] = {
        {"<table><tr><th>A</th><th>B</th></tr><tr><td>1</td></tr></table>", {table({{{text("A")}, {text("B")}}, {{text("1")}}})}},
        {"<table><caption>c</caption><tr>stray<td>a</td></tr></table>", {table({{{text("a")}}})}},
        {"<table><tr><td><p>a</p><p>b</p></td></tr></table>", {table({{{text("a"), lineBreak(), text("b")}}})}},
        {"<table><tr><td><ul><li>x</li><li>y</li></ul></td></tr></table>", {table({{{text("\u2022 x\n\u2022 y")}}})}},
        {"<table><tr><td><hr></td><td><h3>H</h3></td></tr></table>", {table({{{}, {text("H")}}})}},
        {"<table><thead><tr><td>h</td></tr></thead><tbody><tr><td>b</td></tr></tbody></table>", {table({{{text("h")}}, {{text("b")}}})}},
        {"<table><tr></tr><tr>x</tr></table>", {}},
        {"<table><tr><td>a<tr><td>b</table>", {table({{{text("a")}}, {{text("b")}}})}},
    };
    expectBlocks(cases);
}

TEST(HTMLConversion, DroppedContentLeavesNoTrace)
{
    // Removed elements do not even leave a space, so the texts around them join to "ab". The
    // content of xmp is raw text, so its tags appear literally.
    const Case cases[] = {
        {"<head><title>T</title><style>p{}</style></head><p>x</p>", {paragraph("x")}},
        {"a<script>alert(1)</script><button>B</button><select><option>o</select>b", {paragraph("ab")}},
        {"<iframe src=x>i</iframe><svg><text>s</text></svg><template>t</template>c", {paragraph("c")}},
        {"<xmp><b>x</b></xmp>", {paragraph("<b>x</b>")}},
    };
    expectBlocks(cases);
}

TEST(HTMLConversion, DeepNestingKeepsItsText)
{
    std::string html;
    for (int level = 0; level < 40; ++level)
        html += "<div>";
    // The 40 divs are never closed, so the parser has to end them at the end of input, and the
    // leading spaces must still collapse at that depth.
    html += "     deep";
    EXPECT_EQ(HTMLParser::blocksFromHTML(html), (Blocks{paragraph("deep")}));
}

TEST(HTMLConversion, ConversionStopsBelowItsDepthLimitOnTreesBuiltByHand)
{
    auto root = std::make_shared<HTMLParser::Element>(HTMLParser::Element{"#root", {}, {}});
    HTMLParser::Element* current = root.get();
    for (int level = 0; level < 250; ++level) {
        // Names alternate between div and b, so the descent passes through both block and inline
        // conversion.
        auto child = std::make_shared<HTMLParser::Element>(HTMLParser::Element{level % 2 ? "b" : "div", {}, {}});
        // The parent's copy of the shared pointer keeps the child alive, which is what makes the
        // raw pointer in current valid after this pass of the loop.
        current->children.push_back({child, {}});
        // An entry with a null element is a text node. It is added to current before the step
        // down, so t0 lies in the root and the text tN in the Nth element below it.
        current->children.push_back({nullptr, "t" + std::to_string(level)});
        current = child.get();
    }
    int depth = 0;
    const Blocks blocks = HTMLParser::blocks(root->children, depth);
    // The counter is passed by reference, and each level must undo its increment, including where
    // the limit cuts the descent short; otherwise a later call with the same counter would stop
    // too early.
    EXPECT_EQ(depth, 0);
    // Stops here on an empty result, since the search for t200 below would then succeed without
    // proving anything.
    ASSERT_FALSE(blocks.empty());
    const std::string written = described(blocks);
    // The 199th element holds the text t199; the 200th, which holds t200, is one too deep.
    EXPECT_NE(written.find("t199"), std::string::npos);
    EXPECT_EQ(written.find("t200"), std::string::npos);
}

} // namespace
} // namespace tavlo
