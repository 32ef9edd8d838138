// Line break opportunities as byte offsets, with the breaks a text asks for marked mandatory.
#include "Platform/Text/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavlo {
namespace {

// Drains the iterator into pairs of byte offset and mandatory flag, which compare and print
// without further helpers.
std::vector<std::pair<std::size_t, bool>> breaksOf(const std::string& text)
{
    std::vector<std::pair<std::size_t, bool>> breaks;
    LineBreakIterator iterator(text);
    while (auto lineBreak = iterator.next())
        breaks.emplace_back(lineBreak->offset, lineBreak->mandatory);
    return breaks;
}

TEST(LineBreaks, FallAfterSpacesHyphensAndIdeographsAndAlwaysAfterNewlines)
{
    struct Case {
        std::string text;
        std::vector<std::pair<std::size_t, bool>> breaks;
    };
    // The end of a text is reported as an optional break, 16 in the second case, but an empty text
    // has none. Each ideograph takes three bytes, hence 3, 6 and 9. CR LF is not split: its one
    // mandatory break comes at 3, after both bytes.
    const Case cases[] = {
        {"", {}},
        {"Hello world\nNext", {{6, false}, {12, true}, {16, false}}},
        {"well-known", {{5, false}, {10, false}}},
        {"日本語", {{3, false}, {6, false}, {9, false}}},
        {"a\r\nb", {{3, true}, {4, false}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(breaksOf(testCase.text), testCase.breaks);
    }
}

} // namespace
} // namespace tavlo
