// The Markdown inline parser: escapes, code spans, autolinks, links, images and emphasis, and the
// depth limits of its nesting.
#include "RichTextTesting.h"

#include "TavloTransforms/InlineNormalization.h"
#include "TavloTransforms/MarkdownParser.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace richtext;

// Parses one line as a paragraph's content from depth 0, the level from which the nesting test
// counts. The result is normalised before it is compared.
Inlines inlinesOf(const std::string& line)
{
    const SegmentedText segmented(line);
    return normalizeInlines(MarkdownParser::parseInlines(CharacterView(segmented), 0));
}

TEST(MarkdownInlineParser, ReadsInlineConstructs)
{
    struct Case {
        std::string line;
        Inlines inlines;
    };
    // Delimiters pair from the left: in "***a***" the first two asterisks open bold and the first
    // closing pair ends it, leaving one over on each side. Code spans and escapes hide delimiters
    // from that search. A code span loses one space on both sides unless it is nothing but spaces.
    // In angle brackets a one-letter scheme is refused and a two-letter one accepted, and a mail
    // address needs a dot in its domain.
    const Case cases[] = {
        {"**bold**", {strong({text("bold")})}},
        {"*a*b", {emphasis({text("a")}), text("b")}},
        {"~~gone~~", {strike({text("gone")})}},
        {"~gone~", {text("~gone~")}},
        {"~~~a~~", {text("~~~a~~")}},
        {"_a_b", {text("_a_b")}},
        {"snake_case_name", {text("snake_case_name")}},
        {"_a_", {emphasis({text("a")})}},
        {"***a***", {strong({text("*a")}), text("*")}},
        {"** a**", {text("** a**")}},
        {"**a **b**", {strong({text("a **b")})}},
        {"*a**", {emphasis({text("a*")})}},
        {"*a `*` b*", {emphasis({text("a "), code("*"), text(" b")})}},
        {"*a \\* b*", {emphasis({text("a * b")})}},
        {"`code`", {code("code")}},
        {"``a`b``", {code("a`b")}},
        {"` a `", {code("a")}},
        {"`  `", {code("  ")}},
        {"`open", {text("`open")}},
        {"```a``b```", {code("a``b")}},
        {"\\*not\\*", {text("*not*")}},
        {"\\a", {text("\\a")}},
        {"a\\", {text("a\\")}},
        {"\\`x`", {text("`x`")}},
        {"[a](b)", {link("b", {text("a")})}},
        {"[a](<b c>)", {link("b c", {text("a")})}},
        {"[a](b 'title')", {link("b", {text("a")})}},
        {"[a](b \"t\" )", {link("b", {text("a")})}},
        {"[a](b 'untitled)", {text("[a](b 'untitled)")}},
        {"[a](b", {text("[a](b")}},
        {"[a] (b)", {text("[a] (b)")}},
        {"[a [b] c](d)", {link("d", {text("a [b] c")})}},
        {"[a](p(1)\\)x)", {link("p(1))x", {text("a")})}},
        {"[a]()", {link("", {text("a")})}},
        {"[a`]`](u)", {link("u", {text("a"), code("]")})}},
        {"[a\\]](u)", {link("u", {text("a]")})}},
        {"[*x*](u)", {link("u", {emphasis({text("x")})})}},
        {"![logo](p)", {image("p", "logo")}},
        {"![*x*](p)", {image("p", "x")}},
        {"!a", {text("!a")}},
        {"![a]", {text("![a]")}},
        {"<tel:123>", {link("tel:123", {text("tel:123")})}},
        {"<me@example.com>", {link("mailto:me@example.com", {text("me@example.com")})}},
        {"<a b>", {text("<a b>")}},
        {"<a<bc:d>", {text("<a"), link("bc:d", {text("bc:d")})}},
        {"<b:c>", {text("<b:c>")}},
        {"<x:>", {text("<x:>")}},
        {"<me@example>", {text("<me@example>")}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.line);
        const Inlines read = inlinesOf(testCase.line);
        EXPECT_EQ(read, testCase.inlines) << described(read);
    }
}

// The label of the link nested `levels` deep, reached through the labels of the links around it.
Inlines innermostLabel(const std::string& line, int levels)
{
    Inlines inlines = inlinesOf(line);
    for (int level = 0; level < levels; ++level) {
        // Taking the front of an empty list would be undefined, so the shape is checked first. The
        // function returns a value, which rules out the fatal ASSERT macros; it records the
        // failure and returns an empty list instead.
        if (inlines.size() != 1 || inlines.front().kind() != RichInline::Kind::link) {
            ADD_FAILURE() << "no link at level " << level << " in " << described(inlines);
            return {};
        }
        inlines = inlines.front().children();
    }
    return inlines;
}

std::string nestedInLinks(std::string innermost, int levels)
{
    // Builds from the inside out, so two levels around x give "[[x](u0)](u1)" and the highest
    // number is the outermost link.
    for (int level = 0; level < levels; ++level)
        innermost = "[" + innermost + "](u" + std::to_string(level) + ")";
    return innermost;
}

TEST(MarkdownInlineParser, LabelsAndSpansStopNestingAtTheDepthLimit)
{
    // Sixteen links deep the label is its characters as written.
    EXPECT_EQ(innermostLabel(nestedInLinks("*x*", 16), 16), (Inlines{text("*x*")}));
    // One link fewer leaves room for a single level inside the label, and the emphasis takes it.
    EXPECT_EQ(innermostLabel(nestedInLinks("*x*", 15), 15), (Inlines{emphasis({text("x")})}));
    // In the fifteenth label an emphasis opens; one level deeper its delimiters stay text.
    EXPECT_EQ(innermostLabel(nestedInLinks("*a _b_ c*", 15), 15), (Inlines{emphasis({text("a _b_ c")})}));
    // Links and emphasis share one count: fourteen links and two nested emphases make exactly
    // sixteen levels.
    EXPECT_EQ(innermostLabel(nestedInLinks("*a _b_ c*", 14), 14), (Inlines{emphasis({text("a "), emphasis({text("b")}), text(" c")})}));
}

} // namespace
} // namespace tavlo
