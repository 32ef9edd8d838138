// Snippet bodies as lines of words and pills: the tokens of the body's examples and edge cases,
// the pills' symbols and labels, and the laid-out text with its line limit and wrapping, from the
// layout dump and display list with the fixed-advance measurer.
#include "Platform/UI/LayoutTesting.h"

#include "TavloPreviews/Pill.h"
#include "TavloPreviews/TemplateText.h"

#include "Platform/UI/Drawing/DisplayList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using Kind = TemplatePiece::Placeholder::Kind;
using Token = TemplateText::Token;

Token pill(Kind kind, std::optional<std::string> argument = std::nullopt)
{
    return Token::pill({kind, std::move(argument)});
}

TEST(TemplateText, TokenLinesOfBodies)
{
    // A word keeps the one space that ends it, and a further space becomes a word of its own: "Hi
    // there" gives "Hi ", " " and "there". Text after a pill is split the same way, so ", thanks"
    // gives ", " and "thanks". "\r\n" is one break, so "\n\r\n\n" has three breaks and four empty
    // lines.
    const struct {
        std::string name;
        std::string body;
        std::vector<TemplateText::Line> lines;
    } cases[] = {
        {"an empty body is one empty line", "", {{}}},
        {"two spaces and a line feed",
         "Hi  there\nBye",
         {{Token::word("Hi "), Token::word(" "), Token::word("there")}, {Token::word("Bye")}}},
        {"a placeholder between literals",
         "Dear {input:Name}, thanks",
         {{Token::word("Dear "), pill(Kind::input, "Name"), Token::word(", "), Token::word("thanks")}}},
        {"only newlines", "\n\r\n\n", {{}, {}, {}, {}}},
        {"a tab does not split", "A\tB C", {{Token::word("A\tB "), Token::word("C")}}},
        {"a placeholder at the start", "{date} ok", {{pill(Kind::date), Token::word(" "), Token::word("ok")}}},
        {"a placeholder after a newline", "a\n{cursor}", {{Token::word("a")}, {pill(Kind::cursor)}}},
        {"unknown and unclosed braces stay text", "{unknown} {date", {{Token::word("{unknown} "), Token::word("{date")}}},
        {"every other line break", "a\u2028b\u0085c", {{Token::word("a")}, {Token::word("b")}, {Token::word("c")}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(TemplateText::tokenLines(TemplatePiece::parse(test.body)), test.lines);
    }
}

// Every drawn text of a dump, depth first.
void collectTexts(const ui::LayoutDump::Node& node, std::vector<std::string>& texts)
{
    // A node's own text goes in before those of its children. The tests compare whole vectors, so
    // this order is part of what they check.
    if (node.text)
        texts.push_back(node.text->text);
    for (const ui::LayoutDump::Node& child : node.children)
        collectTexts(child, texts);
}

std::vector<std::string> drawnTexts(const ui::LayoutDump& dump)
{
    std::vector<std::string> texts;
    collectTexts(dump.root(), texts);
    return texts;
}

TEST(Pill, SymbolAndLabelPerPlaceholder)
{
    // A choice is labelled with its first option that is not empty: "|No" gives "No". When every
    // option is empty, the argument itself is shown, and without an argument the label is "Field".
    // Dates and clips ignore their argument, so "{clip:2}" reads "Clipboard", while an input or a
    // snippet shows it.
    const struct {
        std::string placeholder;
        std::string label;
        std::string symbol;
    } cases[] = {
        {"{choice:Yes|No}", "Yes", "list.bullet"},
        {"{choice:|No}", "No", "list.bullet"},
        {"{choice:|}", "|", "list.bullet"},
        {"{choice}", "Field", "list.bullet"},
        {"{date:yyyy}", "Date", "calendar"},
        {"{dateTime}", "Date", "calendar.badge.clock"},
        {"{input:Name}", "Name", "rectangle.and.pencil.and.ellipsis"},
        {"{snippet:sig}", "sig", "text.insert"},
        {"{clip:2}", "Clipboard", "doc.on.doc"},
        {"{snippet:x}", "x", "text.insert"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.placeholder);
        const std::vector<TemplatePiece> pieces = TemplatePiece::parse(test.placeholder);
        // These two checks must stop the test, since the lines below read the front piece as a
        // placeholder.
        ASSERT_EQ(pieces.size(), 1U);
        ASSERT_FALSE(pieces.front().isLiteral());
        const Pill view{pieces.front().placeholderValue(), false};
        // The label has to be the only text of the pill; the symbol is checked separately, as an
        // item of the display list.
        EXPECT_EQ(drawnTexts(ui::layOut(view, {})), std::vector<std::string>{test.label});
        const ui::DisplayList list = ui::drawn(view, {});
        ASSERT_EQ(list.all<ui::SymbolItem>().size(), 1U);
        EXPECT_EQ(list.all<ui::SymbolItem>().front()->name, test.symbol);
    }
}

TEST(Pill, HeightAndGapsByStyle)
{
    const TemplatePiece::Placeholder placeholder{Kind::cursor, std::nullopt};
    for (const bool isFull : {false, true}) {
        SCOPED_TRACE(isFull ? "full" : "card");
        // The tag lets the dump find the frame of the whole pill, gaps included, which the fill is
        // measured against below.
        const ui::LayoutDump dump = ui::layOut(ui::View(Pill{placeholder, isFull}).testTag("pill"), {});
        EXPECT_EQ(dump.find("pill").frame.height(), isFull ? 20 : 16);
        // The capsule sits 2 points inside the pill's frame on either side.
        const ui::DisplayList list = ui::drawn(Pill{placeholder, isFull}, {});
        const std::vector<const ui::FillItem*> fills = list.all<ui::FillItem>();
        // The capsule is the only fill, so the first one can be taken as its shape.
        ASSERT_EQ(fills.size(), 1U);
        EXPECT_EQ(fills.front()->path.bounds().minX(), 2);
        EXPECT_EQ(fills.front()->path.bounds().maxX(), dump.find("pill").frame.width() - 2);
    }
}

TEST(TemplateText, LaysOutTheFirstLinesAsFlowsThatWrap)
{
    const std::vector<TemplatePiece> pieces = TemplatePiece::parse("one two three\nsecond\nthird\nfourth");
    // No size is proposed, so nothing wraps and the limit of 2 alone drops "third" and "fourth".
    const ui::LayoutDump limited = ui::layOut(ui::View(TemplateText{pieces, false, 2}).testTag("text"), {});
    // The space that ends a word is drawn as a no-break space; the last word of a line has none.
    EXPECT_EQ(drawnTexts(limited), (std::vector<std::string>{"one\u00a0", "two\u00a0", "three", "second"}));
    EXPECT_EQ(limited.find("text").children.size(), 2U); // one flow per line

    // Words wrap within their line: "one two " fits 8 characters of the card's 12-point type.
    const double characterWidth = 12 * 0.6;
    // The width is 8 * 7.2 = 57.6 points and the height is left open. "one " and "two " take 4
    // characters each and fill the row exactly, so "three" has to move down.
    const ui::LayoutDump narrow = ui::layOut(ui::View(TemplateText{pieces, false, 1}).testTag("text"), {8 * characterWidth, std::nullopt});
    const ui::LayoutDump::Node& flow = narrow.find("text").children.front();
    EXPECT_EQ(flow.kind, "FlowLayout");
    ASSERT_EQ(flow.children.size(), 3U);
    // The second word starts right after the 4 characters of the first, at 28.8 points: the flow
    // adds no gap of its own between words.
    EXPECT_EQ(flow.children[1].frame.minX(), 4 * characterWidth);
    EXPECT_EQ(flow.children[2].frame.minX(), 0);
    // Wrapped rows of one line are 2 points apart.
    EXPECT_EQ(flow.children[2].frame.minY(), flow.children[0].frame.maxY() + 2);
}

} // namespace
} // namespace tavlo
