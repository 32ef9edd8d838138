/*
 * Cuts text into parts and joins clips into one payload, and compares the outcome with exact
 * expected values. Small helpers build payloads from literal strings; these go through
 * ShapeRenderer, and the result is compared whole or read back one representation at a time. Most
 * tests run a table of cases in a loop, with a trace that tells which case failed. No state passes
 * from one test to another.
 */
#include "TavloTransforms/ShapeRenderer.h"

#include "TavloDomain/TransformError.h"
#include "TestSupport/Bytes.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Parts = std::vector<std::string>;
using SeparatorCase = MergeOptions::Separator::Case;

using testing::bytes;

PasteboardPayload payloadOf(std::vector<PasteboardRepresentation> representations)
{
    return {{PasteboardItemSnapshot{std::move(representations)}}};
}

// Also serves as the expected value for text merges: comparing a whole payload with it fails if
// the merge adds an HTML version or a second item.
PasteboardPayload plain(std::string_view text)
{
    return payloadOf({{"public.utf8-plain-text", bytes(text)}});
}

PasteboardPayload file(std::string_view url)
{
    return payloadOf({{"public.file-url", bytes(url)}});
}

// Looks in the first item only and throws if there is none. The marker text tells a missing
// representation from one that is present but empty.
std::string representationText(const PasteboardPayload& payload, std::string_view type)
{
    for (const PasteboardRepresentation& representation : payload.items.at(0).representations)
        if (representation.type == type)
            return {representation.data.begin(), representation.data.end()};
    return "<absent>";
}

TEST(TextSplittingTests, RulesCutTheText)
{
    struct Case {
        const char* name;
        std::string text;
        SplitRule rule;
        Parts parts;
    };
    // The line rules keep spaces inside a part: the non-empty rule drops a line of blanks but
    // leaves the indentation of "  b" alone.
    const SplitRule lines(SplitRule::Case::lines);
    const SplitRule nonEmpty(SplitRule::Case::nonEmptyLines);
    const SplitRule csv(SplitRule::Case::csvColumns);
    // A separator of two line feeds also cuts at a line of spaces, and a CR LF separator at a lone
    // CR. CSV parts are columns, with the records joined by line feeds: Bob has no age, so the
    // second column is "age", "30" and an empty line. The delimiter is the one seen most often
    // outside quotes; in "\"a;b;c\",d" the semicolons count 0 and the comma 1, so the comma wins.
    const Case cases[] = {
        {"lines of nothing", "", lines, {}},
        {"final line feed adds no part", "a\nb\n", lines, {"a", "b"}},
        {"empty middle line is a part", "a\n\n b", lines, {"a", "", " b"}},
        {"non-empty lines keep indentation", "a\n  \t\n  b", nonEmpty, {"a", "  b"}},
        {"empty separator trims", "  a b \n", SplitRule::separator(""), {"a b"}},
        {"empty separator on blank text", " \n ", SplitRule::separator(""), {}},
        {"paragraphs by two line feeds", "p1\nl2\n\n\n\np2\n   \np3", SplitRule::separator("\n\n"), {"p1\nl2", "p2", "p3"}},
        {"CR LF separator on CR LF text", "a\r\nb\rc", SplitRule::separator("\r\n"), {"a", "b", "c"}},
        {"blank pieces dropped", "a, , b", SplitRule::separator(", "), {"a", "b"}},
        {"CSV columns with a short record", "name,age\nAnn,30\nBob", csv, {"name\nAnn\nBob", "age\n30\n"}},
        {"semicolons outnumber commas", "a;b;c,d\n1;2;3", csv, {"a\n1", "b\n2", "c,d\n3"}},
        {"tab wins a tie with comma", "a\tb,c", csv, {"a", "b,c"}},
        {"delimiters in quotes are not counted", "\"a;b;c\",d", csv, {"a;b;c", "d"}},
        {"quoted delimiter, line break and doubled quote", "\"x,\ny\"\"z\",w\n", csv, {"x,\ny\"z", "w"}},
        {"unclosed quote takes the rest", "a,\"b\nc,d", csv, {"a", "b\nc,d"}},
        {"quote inside a field is a character", "a\"b,c", csv, {"a\"b", "c"}},
        {"no delimiter gives the non-empty lines", "x\n\ny\r\n", csv, {"x\ny"}},
        {"CSV of nothing", "", csv, {}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(ShapeRenderer::split(entry.text, entry.rule), entry.parts);
    }
}

TEST(ClipMergingTests, SeparatorsAgainstOrders)
{
    struct Case {
        MergeOptions::Separator separator;
        std::string selection;
    };
    // The first clip holds a line break and a tab to show what each separator does inside a clip.
    // Plain joins leave both alone, lists indent the second line by the width of the marker, the
    // table makes the tab a cell border and the break a tag, and JSON escapes both. The clip "1"
    // becomes a string although it is valid JSON by itself.
    const Case cases[] = {
        {MergeOptions::Separator(SeparatorCase::newline), "a\nb\tc\n1"},
        {MergeOptions::Separator(SeparatorCase::blankLine), "a\nb\tc\n\n1"},
        {MergeOptions::Separator(SeparatorCase::comma), "a\nb\tc, 1"},
        {MergeOptions::Separator(SeparatorCase::space), "a\nb\tc 1"},
        {MergeOptions::Separator(SeparatorCase::tab), "a\nb\tc\t1"},
        {MergeOptions::Separator(SeparatorCase::bulletList), "\u2022 a\n  b\tc\n\u2022 1"},
        {MergeOptions::Separator(SeparatorCase::numberedList), "1. a\n   b\tc\n2. 1"},
        {MergeOptions::Separator(SeparatorCase::markdownTableRow), "| a<br>b | c |\n| --- | --- |\n| 1 |  |"},
        {MergeOptions::Separator(SeparatorCase::jsonArray), "[\n  \"a\\nb\\tc\",\n  \"1\"\n]"},
        {MergeOptions::Separator::custom(" / "), "a\nb\tc / 1"},
    };
    const std::vector<PasteboardPayload> clips{plain("a\nb\tc"), plain("1")};
    const std::vector<PasteboardPayload> reversed{clips[1], clips[0]};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.selection);
        // Both orders must leave the clips as they were passed, so they share one expected text.
        for (const MergeOptions::Order order : {MergeOptions::Order::selection, MergeOptions::Order::chronological}) {
            const PasteboardPayload merged = ShapeRenderer::merge(clips, {entry.separator, order});
            EXPECT_EQ(merged, plain(entry.selection));
        }
        // Swapped input read backwards must give the same text, which shows that the clips are
        // turned round and the separator isn't affected.
        EXPECT_EQ(ShapeRenderer::merge(reversed, {entry.separator, MergeOptions::Order::reverseChronological}), plain(entry.selection));
    }
}

TEST(ClipMergingTests, FailuresCarryTheirTwoMessages)
{
    const MergeOptions options{MergeOptions::Separator(SeparatorCase::newline), MergeOptions::Order::selection};
    const PasteboardPayload image = payloadOf({{"public.png", {1, 2, 3}}});
    // One image is enough to fail the whole merge, even with a text clip beside it.
    const std::pair<std::vector<PasteboardPayload>, std::string> cases[] = {
        {{}, "Nothing to merge"},
        {{image, plain("x")}, "Only text, links and files can be merged"},
    };
    for (const auto& [payloads, message] : cases) {
        try {
            ShapeRenderer::merge(payloads, options);
            // Reached only if the merge didn't throw. The message is compared too, so the two
            // failures can't stand in for each other.
            ADD_FAILURE() << message;
        } catch (const TransformError& error) {
            EXPECT_EQ(error, TransformError::invalidInput(message));
        }
    }
}

TEST(ClipMergingTests, FilesSideBySideAndMixedClipsAsText)
{
    const PasteboardPayload first = file("file:///tmp/a.txt");
    const PasteboardPayload second = file("file:///tmp/b%20c.txt");
    const MergeOptions reverse{MergeOptions::Separator(SeparatorCase::comma), MergeOptions::Order::reverseChronological};
    // When every clip is a file the separator plays no part: each file stays an item of its own,
    // unchanged, and only the order applies.
    const PasteboardPayload files = ShapeRenderer::merge({first, second}, reverse);
    ASSERT_EQ(files.items.size(), 2u);
    EXPECT_EQ(files.items[0], second.items[0]);
    EXPECT_EQ(files.items[1], first.items[0]);

    const MergeOptions comma{MergeOptions::Separator(SeparatorCase::comma), MergeOptions::Order::selection};
    // A single text clip turns the whole merge into text. Files then appear as decoded paths, so
    // "b%20c" reads "b c".
    EXPECT_EQ(ShapeRenderer::merge({first, plain("x"), second}, comma), plain("/tmp/a.txt, x, /tmp/b c.txt"));
}

TEST(ClipMergingTests, ListsIndentContinuationLinesByTheWidestNumber)
{
    // Twelve clips make "12. " the widest marker, four characters. The second line of the first
    // clip is therefore indented by four, although its own marker "1. " takes three.
    std::vector<std::string> texts{"first\nsecond"};
    for (int index = 2; index <= 12; ++index)
        texts.push_back("t" + std::to_string(index));
    const std::string merged = ShapeRenderer::mergedText(texts, MergeOptions::Separator(SeparatorCase::numberedList));
    EXPECT_TRUE(merged.starts_with("1. first\n    second\n2. t2\n"));
    EXPECT_TRUE(merged.ends_with("\n12. t12"));
    // The first line and empty lines get no indentation, so no line consists of trailing spaces.
    EXPECT_EQ(ShapeRenderer::indentContinuationLines("a\n\nb", 2), "a\n\n  b");
}

TEST(ClipMergingTests, TablesAndJSONArrays)
{
    const MergeOptions::Separator table(SeparatorCase::markdownTableRow);
    // With tabs the first clip becomes the header row.
    EXPECT_EQ(ShapeRenderer::mergedText({"a\tb", "1\t2"}, table), "| a | b |\n| --- | --- |\n| 1 | 2 |");
    // Without tabs there is nothing to use as a header, so it stays empty and every clip is a body
    // row.
    EXPECT_EQ(ShapeRenderer::mergedText({"x", "y"}, table), "|  |\n| --- |\n| x |\n| y |");
    // A pipe in a cell is escaped so that it doesn't start a new cell, and the short row is filled
    // up to two cells.
    EXPECT_EQ(ShapeRenderer::mergedText({"a|b\tc", "1"}, table), "| a\\|b | c |\n| --- | --- |\n| 1 |  |");

    const MergeOptions::Separator json(SeparatorCase::jsonArray);
    // Text that is a JSON object is embedded as JSON, trimmed and with its later lines indented by
    // two; a plain word becomes a string.
    EXPECT_EQ(ShapeRenderer::mergedText({"word", " {\"a\":\n1} "}, json), "[\n  \"word\",\n  {\"a\":\n  1}\n]");
    EXPECT_EQ(ShapeRenderer::mergedText({"\x01/é\"\\"}, json), "[\n  \"\\u0001/é\\\"\\\\\"\n]");
    // Too deep for the JSON reader: embedded as a string, not parsed by a recursion that overflows.
    EXPECT_EQ(ShapeRenderer::mergedText({std::string(100'000, '[')}, json), "[\n  \"" + std::string(100'000, '[') + "\"\n]");
    EXPECT_EQ(ShapeRenderer::mergedText({}, json), "[]");
}

TEST(ClipMergingTests, RichClipsGetAnHTMLVersion)
{
    // Neither clip brings plain text of its own, so the text version in the results has to be
    // derived from the HTML or RTF.
    const PasteboardPayload rich = payloadOf({{"public.html", bytes("<p><b>Bold</b> text</p>")}});
    const PasteboardPayload rtf = payloadOf({{"public.rtf", bytes("{\\rtf1 \\i it}")}});
    struct Case {
        MergeOptions::Separator separator;
        std::string html;
        std::string text;
    };
    // The HTML is written anew, not copied, which is why b turns into strong. A newline keeps the
    // clips in separate paragraphs and a blank line adds an empty one between them. A custom
    // separator is escaped and runs both clips into one paragraph.
    const Case cases[] = {
        {MergeOptions::Separator(SeparatorCase::newline), "<p><strong>Bold</strong> text</p>\n<p>a<br>\nb</p>", "Bold text\na\nb"},
        {MergeOptions::Separator(SeparatorCase::blankLine), "<p><strong>Bold</strong> text</p>\n<p><br></p>\n<p>a<br>\nb</p>",
         "Bold text\n\na\nb"},
        {MergeOptions::Separator::custom("<&>"), "<p><strong>Bold</strong> text&lt;&amp;&gt;a<br>\nb</p>", "Bold text<&>a\nb"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.html);
        const PasteboardPayload merged = ShapeRenderer::merge({rich, plain("a\nb")}, {entry.separator, MergeOptions::Order::selection});
        // Stops the test unless there are exactly two representations, as the next line indexes
        // them. HTML has to come first.
        ASSERT_EQ(merged.items.at(0).representations.size(), 2u);
        EXPECT_EQ(merged.items[0].representations[0].type, "public.html");
        EXPECT_EQ(representationText(merged, "public.html"), entry.html);
        EXPECT_EQ(representationText(merged, "public.utf8-plain-text"), entry.text);
    }
    // The HTML gets a real list, while the text version carries bullet characters.
    const PasteboardPayload bullets =
        ShapeRenderer::merge({rtf, plain("x")}, {MergeOptions::Separator(SeparatorCase::bulletList), MergeOptions::Order::selection});
    EXPECT_EQ(representationText(bullets, "public.html"), "<ul>\n<li><em>it</em></li>\n<li>x</li>\n</ul>");
    EXPECT_EQ(representationText(bullets, "public.utf8-plain-text"), "\u2022 it\n\u2022 x");
}

} // namespace
} // namespace tavlo
