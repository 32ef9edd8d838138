// Splitting lines and the line and white-space transforms.
#include "TransformTesting.h"

#include "TavloTransforms/LineSplit.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::TransformCase;

// Each row pins three results of one split: the lines without their breaks, the separator to write
// back, and whether the text ended in a break. A final break sets the flag instead of adding an
// empty line, so "a\n" gives one line while "a\n\n" gives "a" and "".
TEST(LineSplit, CutsAtEverySixBreaksAndRemembersTheStyle)
{
    struct Case {
        std::string text;
        std::vector<std::string_view> lines;
        std::string_view separator;
        bool endsWithLineBreak;
    };
    // Where breaks are mixed, a single CRLF makes the separator CRLF, and the other mixed or
    // missing styles here fall back to "\n". Vertical tab and form feed do not cut. The last row
    // holds characters whose UTF-8 bytes begin like those of the breaks U+0085 and U+2028, so
    // comparing lead bytes alone would cut wrongly.
    const Case cases[] = {
        {"", {""}, "\n", false},
        {"one", {"one"}, "\n", false},
        {"a\n", {"a"}, "\n", true},
        {"a\n\n", {"a", ""}, "\n", true},
        {"a\r\nb\r\n", {"a", "b"}, "\r\n", true},
        {"a\rb\nc", {"a", "b", "c"}, "\n", false},
        {"a\u0085b\u2028c\u2029d\r\ne", {"a", "b", "c", "d", "e"}, "\r\n", false},
        {"\n", {""}, "\n", true},
        {"a\vb\fc", {"a\vb\fc"}, "\n", false},
        {"\u00C2\u0080\u00E2\u0080", {"\u00C2\u0080\u00E2\u0080"}, "\n", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const LineSplit split = splitLines(testCase.text);
        EXPECT_EQ(split.lines, testCase.lines);
        EXPECT_EQ(split.separator, testCase.separator);
        EXPECT_EQ(split.endsWithLineBreak, testCase.endsWithLineBreak);
    }
    // Reassembling takes new lines but the old style: the split text held one CRLF and ended in a
    // break, so both new lines get CRLF, the last one included.
    EXPECT_EQ(splitLines("a\rb\r\nc\n").reassembled(std::vector<std::string_view>{"x", "y"}), "x\r\ny\r\n");
}

TEST(LineTransforms, SortUniqueReverseNumberJoinAndWrap)
{
    std::string tenLines;
    std::string tenNumbered;
    for (int line = 1; line <= 10; ++line) {
        tenLines += "l\n";
        tenNumbered += (line < 10 ? " " : "") + std::to_string(line) + ". l\n";
    }
    // Digits compare by value, so item2 sorts before item10. "x 1" and "x 01" tie and keep their
    // input order in both directions, which a reversed ascending sort would break. Uniqueness
    // treats composed and decomposed accents as equal and keeps the first spelling. Wrapping
    // counts characters, not bytes, repeats a line's indent on its continuations, and lets a word
    // longer than the width stand whole.
    const TransformCase cases[] = {
        {"lines.sort", "item10\nBanana\nitem2\napple", "apple\nBanana\nitem2\nitem10"},
        {"lines.sort", "b\r\na\r\n", "a\r\nb\r\n"},
        {"lines.sort", "c\ra\nb", "a\nb\nc"},
        {"lines.sort", "B\nb\nA\na", "a\nA\nb\nB"},
        {"lines.sort", "ｂ\nb\na", "a\nb\nｂ"},
        {"lines.sort", "x 1\nx 1\nx 01", "x 1\nx 1\nx 01"},
        {"lines.sortDescending", "item2\nitem10\napple", "item10\nitem2\napple"},
        {"lines.sortDescending", "x 1\nx 1\nx 01", "x 1\nx 1\nx 01"},
        {"lines.sort:sv", "ö\nz\na", "a\nz\nö"},
        {"lines.sort", "ö\nz\na", "a\nö\nz"},
        {"lines.sort", "", ""},
        {"lines.unique", "a\nb\na\n\n\nb\n", "a\nb\n\n"},
        {"lines.unique", "e\u0301\n\u00E9\nE\u0301", "e\u0301\nE\u0301"},
        {"lines.reverse", "1\n2\n3\n", "3\n2\n1\n"},
        {"lines.reverse", "1\r\n2", "2\r\n1"},
        {"lines.number", "", "1. "},
        {"lines.number", "a\nb\n", "1. a\n2. b\n"},
        {"lines.number", tenLines, tenNumbered},
        {"lines.join", " a \n\n\t\nb\u3000\n", "a, b"},
        {"lines.join: - ", "a\nb", "a - b"},
        {"lines.join", "", ""},
        {"lines.wrap:10", "short\nthis line is too long\n", "short\nthis line\nis too\nlong\n"},
        {"lines.wrap:12", "  indented words run past\n", "  indented\n  words run\n  past\n"},
        {"lines.wrap:5", "unbreakable word", "unbreakable\nword"},
        {"lines.wrap:3", "a  \t b   ", "a b"},
        {"lines.wrap:2", "       ", "       "},
        {"lines.wrap:3", "ééé ééé", "ééé\nééé"},
        {"lines.wrap:4", "a b\r\nccc dddd", "a b\r\nccc\r\ndddd"},
    };
    testing::expectTransforms(cases);
}

TEST(TextTransforms, CollapseRemoveLineBreaksAndEmptyLines)
{
    // A space carrying a combining mark is one white-space character, so the mark disappears with
    // it. Removing empty lines keeps the indent of the others and the final break, which is why
    // two bare breaks leave one.
    const TransformCase cases[] = {
        {"text.collapseWhitespace", "  one\n\n two\t\u00A0three \r\n", "one two three"},
        {"text.collapseWhitespace", "\n\t ", ""},
        {"text.collapseWhitespace", "a \u0301b", "a b"},
        {"text.removeLineBreaks", " first \n\n\tsecond\u2028third \n", "first second third"},
        {"text.removeLineBreaks", "", ""},
        {"text.removeEmptyLines", "a\n \t\n  indented\n\u3000\nb\n", "a\n  indented\nb\n"},
        {"text.removeEmptyLines", "\n\n", "\n"},
        {"text.removeEmptyLines", "", ""},
    };
    testing::expectTransforms(cases);
}

} // namespace
} // namespace tavlo
