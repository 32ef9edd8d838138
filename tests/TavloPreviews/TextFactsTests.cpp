// Text facts: the shown form of a clip's text, its lines, completeness, shortness and columns.
#include "TavloPreviews/TextFacts.h"

#include "PreviewsTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::repeated;

// Builds TextFacts from a text, a source length and a character limit, and compares the results
// with tables of expected values. The constructor's fields are checked first, then firstLine, and
// last equality and hashing. The two line-based helpers are tested on their own: linesOf cuts a
// text into views, and isLineOriented judges such a list of lines. Nothing is shared between the
// tests, so they can run in any order.
TEST(TextFactsTests, SummarisesTheTextAsShown)
{
    struct Case {
        std::string name;
        std::string text;
        std::int64_t sourceLength;
        std::string display;
        std::int64_t lineCount;
        bool isComplete;
        bool isShort;
    };
    const std::string emoji = "\U0001F469\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466\uFE0F"; // 25 bytes
    // A source length of 0 leaves completeness to the limit alone; otherwise the text's own count,
    // blanks included, must reach it: the 6 blank characters cover 6, "hello" does not cover 100.
    // The limit counts characters, not bytes, since 4096 two-byte letters still fit. Short means
    // at most 24 characters on at most two lines, the break counted: 11 + 1 + 12 = 24 passes, 12 +
    // 1 + 12 = 25 fails. A lone CR adds no line here, although firstLine and linesOf do cut there.
    const std::vector<Case> cases{
        {"empty", "", 0, "", 0, true, false},
        {"blank, source covered", "  \n \u2028 ", 6, "", 0, true, false},
        {"blank, source longer", "  \n ", 100, "", 0, false, false},
        {"hello short of its source", "hello", 100, "hello", 1, false, true},
        {"hello covering its source", "hello", 5, "hello", 1, true, true},
        {"hello without a source", "hello", 0, "hello", 1, true, true},
        {"5000 characters", repeated("x", 5000), 0, repeated("x", 4096), 1, false, false},
        {"exactly 4096 characters", repeated("é", 4096), 0, repeated("é", 4096), 1, true, false},
        {"24 characters", repeated("a", 24), 0, repeated("a", 24), 1, true, true},
        {"25 characters", repeated("a", 25), 0, repeated("a", 25), 1, true, false},
        {"two lines of 24 characters", repeated("a", 11) + "\n" + repeated("b", 12), 0, repeated("a", 11) + "\n" + repeated("b", 12), 2,
         true, true},
        {"two lines of 25 characters", repeated("a", 12) + "\n" + repeated("b", 12), 0, repeated("a", 12) + "\n" + repeated("b", 12), 2,
         true, false},
        {"three lines", "a\nb\nc", 0, "a\nb\nc", 3, true, false},
        {"16 emoji of 400 bytes", repeated(emoji, 16), 0, repeated(emoji, 16), 1, true, false},
        {"tab widened after counting", "a\tb", 0, "a  b", 1, true, true},
        {"lone CR", "a\rb", 0, "a\rb", 1, true, true},
        {"CR LF", "a\r\nb", 0, "a\r\nb", 2, true, true},
        {"blank lines around", "\n\nabc\n\n", 0, "abc", 1, true, true},
        {"no-break spaces trimmed", "\u00A0\u3000abc\u0085", 0, "abc", 1, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const TextFacts facts(test.text, test.sourceLength, 4096);
        EXPECT_EQ(facts.display, test.display);
        EXPECT_EQ(facts.lineCount, test.lineCount);
        EXPECT_EQ(facts.isComplete, test.isComplete);
        EXPECT_EQ(facts.isShort, test.isShort);
    }
}

TEST(TextFactsTests, ACutThatLeavesNothingIsIncompleteAndEmpty)
{
    // The limit applies before trimming: the first 5 characters are all spaces, so nothing is left
    // to show. Trimming first would leave "tail", which fits into 5.
    const TextFacts facts(repeated(" ", 10) + "tail", 0, 5);
    EXPECT_EQ(facts.display, "");
    EXPECT_EQ(facts.lineCount, 0);
    EXPECT_FALSE(facts.isComplete);
    EXPECT_FALSE(facts.isShort);
}

TEST(TextFactsTests, FirstLineIsTheFirstNonBlankLine)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"\n   \n  Title  \nbody", "Title"},
        {" \t \n\t\r\n ", ""},
        {"a\rb", "a"},
        {"\u2028 \t\u2029  second line \t", "second line"},
    };
    for (const auto& [text, firstLine] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextFacts(text, 0, 4096).firstLine(), firstLine);
    }
    // The display loses blanks only at its outer ends, so the two spaces after "Title" stay, while
    // firstLine drops them too.
    EXPECT_EQ(TextFacts("\n   \n  Title  \nbody", 0, 4096).display, "Title  \nbody");
}

TEST(TextFactsTests, CutsLinesAtEveryLineBreakKeepingEmptyOnes)
{
    // Six breaks give seven lines: CR LF counts as one break, and the break at the very end opens
    // a last empty line.
    EXPECT_EQ(linesOf("a\r\nb\rc\n\nd\u2028e\u0085"), (std::vector<std::string_view>{"a", "b", "c", "", "d", "e", ""}));
    // An empty text is one empty line, not an empty list.
    EXPECT_EQ(linesOf(""), (std::vector<std::string_view>{""}));
}

TEST(TextFactsTests, TellsColumnsFromProse)
{
    struct Case {
        std::string name;
        std::string text;
        bool isLineOriented;
    };
    // Rows must agree on their number of fields: 4 of 5 is enough, 3 of 5 is not, and fewer than
    // three non-blank lines never count as columns here. A tab or a run of two plain spaces
    // separates fields.
    const std::vector<Case> cases{
        {"two-space columns", "Name  Size\nfoo  12\nbar  7", true},
        {"single spaces", "Name Size\nfoo 12\nbar 7", false},
        {"four of five tab rows match", "a\tb\tc\n1\t2\t3\n4\t5\t6\n7\t8\t9\nx\ty", true},
        {"three of five tab rows match", "a\tb\tc\n1\t2\t3\n4\t5\t6\nx\ty\nz", false},
        {"two non-blank lines among blanks", "\n\na\tb\n \n1\t2\n\n\n", false},
        {"leading tab adds a field", "\ta\n\tb\n\tc", true},
        {"blank lines do not count", "a  b\n\n \nc  d\n\ne  f", true},
        {"no-break spaces separate nothing", "a\u00A0\u00A0b\nc\u00A0\u00A0d\ne\u00A0\u00A0f", false},
        {"spaces carrying marks separate nothing", "a \u0301 \u0301b\nc \u0301 \u0301d\ne \u0301 \u0301f", false},
        {"indentation is not a column", "  a\n  b\n  c", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<std::string_view> lines = linesOf(test.text);
        EXPECT_EQ(TextFacts::isLineOriented(lines), test.isLineOriented);
    }
}

TEST(TextFactsTests, EqualFactsHashAlike)
{
    // "same text" has 9 characters, so lengths 9 and 0 both mean complete and the facts are equal;
    // the source length itself plays no part. Length 90 makes the text incomplete, and so
    // different.
    const TextFacts first("same text", 9, 4096);
    const TextFacts second("same text", 0, 4096);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::hash<TextFacts>{}(first), std::hash<TextFacts>{}(second));
    EXPECT_NE(first, TextFacts("same text", 90, 4096));
}

} // namespace
} // namespace tavlo
