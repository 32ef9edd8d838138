// The HTML reader: the clipboard fragment, the trees it builds from well-formed and malformed
// markup, and the first link.
#include "TavloTransforms/HTMLParser.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using HTMLParser::Element;
using HTMLParser::Node;

// The tree written compactly: texts quoted, elements as name[children], attributes in braces.
std::string described(const std::vector<Node>& nodes)
{
    // Calls itself for the children. Neighbouring texts are not merged and an empty text prints as
    // a pair of quotes, so the string shows exactly where the parser split the text.
    std::string output;
    for (const Node& node : nodes) {
        if (!output.empty())
            output += " ";
        if (node.isText()) {
            output += "\"" + node.text + "\"";
            continue;
        }
        output += node.element->name;
        if (!node.element->attributes.empty()) {
            output += "{";
            for (const auto& [name, value] : node.element->attributes)
                output += name + "=" + value + ";";
            output += "}";
        }
        output += "[" + described(node.element->children) + "]";
    }
    return output;
}

std::string treeOf(std::string_view html)
{
    // The root returned by parse is a temporary that lives until the end of this full expression.
    // The children are read within it and only the finished string leaves, so no reference to the
    // tree escapes.
    return described(HTMLParser::parse(html)->children);
}

TEST(HTMLReader, FragmentIsTheTextBetweenTheClipboardMarkers)
{
    // Both markers must be present, in order and in this exact letter case; otherwise the whole
    // input comes back. Markers with nothing between them still count, and give an empty string.
    const std::string document = "<html><body><!--StartFragment--><b>Hi</b><!--EndFragment--></body></html>";
    EXPECT_EQ(HTMLParser::fragment(document), "<b>Hi</b>");
    EXPECT_EQ(HTMLParser::fragment("<!--StartFragment--><!--EndFragment-->"), "");
    for (const std::string whole : {"<!--StartFragment--><b>Hi</b>", "<!--startfragment--><b>Hi</b><!--endfragment-->",
                                    "<b>Hi</b><!--EndFragment--><!--StartFragment-->"})
        EXPECT_EQ(HTMLParser::fragment(whole), whole);
}

TEST(HTMLReader, BuildsTreesFromForgivingMarkup)
{
    struct Case {
        std::string html;
        std::string tree;
    };
    // A new p, li, td, tr, dt or dd closes an open sibling, but an inner list shields the outer
    // one, so a tr inside an li nests there instead of ending the row. A comment or declaration
    // leaves an empty text, which keeps "a" and "b" apart. Script, style and xmp content is taken
    // raw, without tags or references. Of duplicate attributes the first wins, so "href=1 HREF=2"
    // gives 1, and an attribute without a value gets an empty one.
    const Case cases[] = {
        {"<p>one<p>two", "p[\"one\"] p[\"two\"]"},
        {"<p>a<div>b</div>c</p>", "p[\"a\"] div[\"b\"] \"c\""},
        {"<p><b>a<div>b</div></b></p>", "p[b[\"a\" div[\"b\"]]]"},
        {"<ul><li>one<li>two</ul>", "ul[li[\"one\"] li[\"two\"]]"},
        {"<ul><li>a<ul><li>b</ul><li>c</ul>", "ul[li[\"a\" ul[li[\"b\"]]] li[\"c\"]]"},
        {"<table><tr><td>a<td>b</table>", "table[tr[td[\"a\"] td[\"b\"]]]"},
        {"<table><tr><td>a<tr><td>b</table>", "table[tr[td[\"a\"]] tr[td[\"b\"]]]"},
        {"<table><tr><td><ul><li>a<tr><td>b</table>", "table[tr[td[ul[li[\"a\" tr[td[\"b\"]]]]]]]"},
        {"<dl><dt>a<dd>b<dt>c</dl>", "dl[dt[\"a\"] dd[\"b\"] dt[\"c\"]]"},
        {"<div/>text", "div[] \"text\""},
        {"<br>a<img src=p.png>", "br[] \"a\" img{src=p.png;}[]"},
        {"<DIV CLASS=x>a</Div>", "div{class=x;}[\"a\"]"},
        {"a<!-- note -->b", "\"a\" \"\" \"b\""},
        {"a<!---->b<!-->c-->d", "\"a\" \"\" \"b\" \"\" \"d\""},
        {"a<!-- never closed <b>x</b>", "\"a\" \"\""},
        {"<!DOCTYPE html><?xml x?>a", "\"\" \"\" \"a\""},
        {"a < b", "\"a < b\""},
        {"x</ y", "\"x\" \"</ y\""},
        {"a<", "\"a<\""},
        {"</p>a</b>", "\"a\""},
        {"<script>if (a<b) x();</script>c", "script[\"if (a<b) x();\"] \"c\""},
        {"<xmp><b>x</b></xmp>", "xmp[\"<b>x</b>\"]"},
        {"<style>a &amp; b</STYLE>&amp;", "style[\"a &amp; b\"] \"&\""},
        {"<script>never closed", "script[\"never closed\"]"},
        {"<title>a</titlex>b", "title[\"a\"] \"b\""},
        {"<a href=\"x&amp;y\" title='q\"' data-x=a/b=c>t</a>", "a{href=x&y;title=q\";data-x=a/b=c;}[\"t\"]"},
        {"<a href=1 HREF=2 checked>t</a>", "a{href=1;checked=;}[\"t\"]"},
        {"<a = x>t</a>", "a{x=;}[\"t\"]"},
        {"<a href=\"unclosed>t", "a{href=unclosed>t;}[]"},
        {"</p x=\">\">a", "\"a\""},
        {"caf\xC3\xA9 \xFF<b>\xC3</b>", "\"caf\u00E9 \uFFFD\" b[\"\uFFFD\"]"},
        {"&lt;b&gt; &#65; &unknown; &", "\"<b> A &unknown; &\""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.html);
        EXPECT_EQ(treeOf(testCase.html), testCase.tree);
    }
    // The length is passed explicitly because building the string from the literal alone would
    // stop at the first NUL. NULs are dropped without splitting the text, so "a" and "b" join, and
    // the b element that held only a NUL has no children.
    EXPECT_EQ(treeOf(std::string("a\0b<b>\0</b>\0", 11)), "\"ab\" b[]");
}

TEST(HTMLReader, NestingBeyondFortyElementsIsDroppedAndItsEndTagsAbsorbed)
{
    // Of the 45 start tags, 40 build elements and five are dropped. The first five end tags must
    // be absorbed for those, or they would close kept elements too early; the other 40 then close
    // the real ones, and "after" lands directly under the root.
    std::string html;
    for (int level = 0; level < 45; ++level)
        html += "<div>";
    html += "deep";
    for (int level = 0; level < 45; ++level)
        html += "</div>";
    html += "after";
    const std::shared_ptr<Element> root = HTMLParser::parse(html);
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[1].text, "after");
    const Element* innermost = root.get();
    int depth = 0;
    // Follows first children down and stops at a text. The innermost element starts with a text,
    // so depth counts exactly the nested elements below the root.
    while (!innermost->children.empty() && !innermost->children.front().isText()) {
        innermost = innermost->children.front().element.get();
        ++depth;
    }
    EXPECT_EQ(depth, 40);
    // Each of the five dropped start tags leaves a single space as its own text, ahead of "deep".
    EXPECT_EQ(described(innermost->children), "\" \" \" \" \" \" \" \" \" \" \"deep\"");
}

TEST(HTMLReader, FirstLinkIsTheFirstAnchorWithAnHref)
{
    // The first anchor has only a name, so it is passed over. The href comes back untrimmed, with
    // its spaces, and the link text joins the nested b element: "B " and "C" give "B C". An empty
    // href does not count as a link.
    const std::shared_ptr<Element> root =
        HTMLParser::parse("<p><a name=top>T</a><a href=\" page.html \">B <b>C</b></a><a href=later>L</a></p>");
    EXPECT_EQ(HTMLParser::firstLink(root->children), (std::pair<std::string, std::string>{" page.html ", "B C"}));
    EXPECT_EQ(HTMLParser::firstLink(HTMLParser::parse("<a href=\"\">x</a><p>none</p>")->children), std::nullopt);
}

TEST(HTMLReader, TextContentIncludesSkippedElements)
{
    // Text is appended to the caller's string in document order with no separator between
    // elements, so a paragraph boundary leaves no trace.
    std::string text;
    HTMLParser::appendTextContent(HTMLParser::parse("a<script>b</script><p>c<b>d</b></p>")->children, text);
    EXPECT_EQ(text, "abcd");
}

} // namespace
} // namespace tavlo
