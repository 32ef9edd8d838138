// The HTML writer's output, byte for byte.
#include "RichTextTesting.h"

#include "TavloTransforms/HTMLWriter.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace richtext;

TEST(HTMLWriter, WritesEveryBlockToTheByte)
{
    struct Case {
        Blocks blocks;
        std::string html;
    };
    // Heading levels are clamped, 0 to h1 and 9 to h6. The start attribute appears only on a
    // numbered list that does not start at 1; a bulleted list ignores its number. A paragraph in a
    // list item loses its p tags. Code drops its trailing newlines, so "x\n\n" prints "x", and an
    // empty language still writes a class where an absent one does not.
    const Case cases[] = {
        {{}, ""},
        {{paragraph("a"), paragraph("b")}, "<p>a</p>\n<p>b</p>"},
        {{paragraph("a < b & 'c' \"d\"")}, "<p>a &lt; b &amp; 'c' \"d\"</p>"},
        {{paragraph("ça ☕")}, "<p>ça ☕</p>"},
        {{heading(0, {text("x")}), heading(9, {text("y")}), heading(3, {})}, "<h1>x</h1>\n<h6>y</h6>\n<h3></h3>"},
        {{bullets({{paragraph("a")}, {paragraph("b")}})}, "<ul>\n<li>a</li>\n<li>b</li>\n</ul>"},
        {{numbered(3, {{paragraph("a")}})}, "<ol start=\"3\">\n<li>a</li>\n</ol>"},
        {{numbered(-2, {{paragraph("a")}})}, "<ol start=\"-2\">\n<li>a</li>\n</ol>"},
        {{numbered(1, {{paragraph("a")}})}, "<ol>\n<li>a</li>\n</ol>"},
        {{RichBlock::list(false, 3, {{paragraph("a")}})}, "<ul>\n<li>a</li>\n</ul>"},
        {{bullets({})}, "<ul>\n\n</ul>"},
        {{bullets({{paragraph("a"), bullets({{paragraph("b")}})}})}, "<ul>\n<li>a\n<ul>\n<li>b</li>\n</ul></li>\n</ul>"},
        {{bullets({{codeBlock("x")}, {}})}, "<ul>\n<li><pre><code>x</code></pre></li>\n<li></li>\n</ul>"},
        {{quote({})}, "<blockquote>\n\n</blockquote>"},
        {{quote({paragraph("q"), rule()})}, "<blockquote>\n<p>q</p>\n<hr>\n</blockquote>"},
        {{codeBlock("x\n\n", "a'b")}, "<pre><code class=\"language-a&#39;b\">x</code></pre>"},
        {{codeBlock("<a>\n b")}, "<pre><code>&lt;a&gt;\n b</code></pre>"},
        {{codeBlock("x", "")}, "<pre><code class=\"language-\">x</code></pre>"},
        {{paragraph("a"), table({}), paragraph("b")}, "<p>a</p>\n\n<p>b</p>"},
        {{table({{{text("a")}, {text("b")}}})}, "<table>\n<thead>\n<tr><th>a</th><th>b</th></tr>\n</thead>\n<tbody>\n</tbody>\n</table>"},
        {{table({{{text("h")}}, {{text("c")}, {strong({text("d")})}}, {}})},
         "<table>\n<thead>\n<tr><th>h</th></tr>\n</thead>\n<tbody>\n<tr><td>c</td><td><strong>d</strong></td></tr>\n<tr></tr>\n</tbody>\n</"
         "table>"},
    };
    for (const Case& testCase : cases) {
        // The trace prints the blocks of the failing case, since one loop runs the whole table and
        // the assertion alone shows only the HTML.
        SCOPED_TRACE(described(testCase.blocks));
        EXPECT_EQ(renderHTML(testCase.blocks), testCase.html);
    }
}

TEST(HTMLWriter, WritesEveryInlineToTheByte)
{
    struct Case {
        Inlines inlines;
        std::string html;
    };
    // Neighbouring strong spans are merged into one element. A link without content and a strong
    // span around empty text print nothing at all, while an image stays even with an empty alt.
    // Both kinds of quote are escaped inside attributes, unlike in running text, where they stay
    // as they are. A line break also writes a newline after its tag.
    const Case cases[] = {
        {{text("a"), text("b")}, "ab"},
        {{strong({text("a")}), strong({text("b")})}, "<strong>ab</strong>"},
        {{emphasis({text("e")}), strike({text("s")}), code("<c>")}, "<em>e</em><del>s</del><code>&lt;c&gt;</code>"},
        {{link("a'b", {text("x")}), link("q\"", {text("y")})}, "<a href=\"a&#39;b\">x</a><a href=\"q&quot;\">y</a>"},
        {{link("u", {}), strong({text("")})}, ""},
        {{image("p&q.png", "")}, "<img src=\"p&amp;q.png\" alt=\"\">"},
        {{text("a"), lineBreak(), text("b")}, "a<br>\nb"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(described(testCase.inlines));
        EXPECT_EQ(renderHTMLInlines(testCase.inlines), testCase.html);
    }
    // The single-inline entry point must merge its child texts just as the list version does.
    EXPECT_EQ(renderHTMLInline(strong({text("a"), text("b")})), "<strong>ab</strong>");
}

} // namespace
} // namespace tavlo
