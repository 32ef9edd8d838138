// Match terms of a query and where they occur in a text, ignoring case, diacritics and width.
#include "TavloPreviews/MatchRanges.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The marked stretches of a text, as texts.
std::vector<std::string> marked(const std::vector<std::string>& terms, std::string_view text)
{
    // Ranges are half-open and count bytes, so the length to cut is end minus begin: {1, 3} in
    // "xéy" cuts the two bytes of é.
    std::vector<std::string> stretches;
    for (const MatchRange range : MatchRanges::ranges(terms, text))
        stretches.emplace_back(text.substr(range.begin, range.end - range.begin));
    return stretches;
}

TEST(MatchRangesTests, TermsAreTheFreeWordsOfAQuery)
{
    using Terms = std::vector<std::string>;
    EXPECT_EQ(MatchRanges::terms("   "), Terms{});
    // A filter, a tag and an excluded word are not free text, so a query made only of these has
    // nothing to mark.
    EXPECT_EQ(MatchRanges::terms("type:link #work -draft"), Terms{});
    EXPECT_EQ(MatchRanges::terms("\"New York\" Café"), (Terms{"new", "york", "cafe"}));
    // Inside quotes the leading minus is plain text, while the unquoted -draft above drops out.
    EXPECT_EQ(MatchRanges::terms("\"-x\""), Terms{"-x"});
    // A line break and the ideographic space U+3000 part words as a space does, and an empty pair
    // of quotes adds no term.
    EXPECT_EQ(MatchRanges::terms("a\nb\u3000c \"\""), (Terms{"a", "b", "c"}));
    EXPECT_EQ(MatchRanges::terms("a\"b\"c"), Terms{"a\"b\"c"});
}

TEST(MatchRangesTests, MarksTermsIgnoringCaseDiacriticsAndWidth)
{
    using Stretches = std::vector<std::string>;
    EXPECT_EQ(marked({"cafe"}, "The CAFÉ and the café"), (Stretches{"CAFÉ", "café"}));
    // The accent here is a scalar of its own after the e; the stretch takes it in, so a letter is
    // not cut from its mark.
    EXPECT_EQ(marked({"cafe"}, "The cafe\u0301!"), Stretches{"cafe\u0301"});
    EXPECT_EQ(marked({"abc"}, "ＡＢＣ"), Stretches{"ＡＢＣ"});
    EXPECT_EQ(marked({"istanbul"}, "İSTANBUL ıstanbul"), (Stretches{"İSTANBUL", "ıstanbul"}));
    // Matches of one term do not overlap: after bytes 0 to 2 only one a is left. An overlapping
    // match at 1 would stretch the mark to "aaa".
    EXPECT_EQ(marked({"aa"}, "aaa"), Stretches{"aa"});
    // Ranges that touch are joined: 0 to 3 for new and 3 to 7 for york come back as one range, 0
    // to 7.
    EXPECT_EQ(marked({"new", "york"}, "newyork"), Stretches{"newyork"});
    EXPECT_EQ(marked({"aa"}, "aaaa"), Stretches{"aaaa"});
    EXPECT_EQ(marked({"", "x"}, "axb"), Stretches{"x"});
    EXPECT_EQ(marked({"longer than the text"}, "short"), Stretches{});
    EXPECT_EQ(marked({}, "text"), Stretches{});
    EXPECT_EQ(marked({"a"}, ""), Stretches{});
}

TEST(MatchRangesTests, RangesStandOnCharacterBoundariesOfTheText)
{
    const std::string text = "x\u00E9y"; // é is two bytes
    const auto ranges = MatchRanges::ranges({"e"}, text);
    ASSERT_EQ(ranges.size(), 1U);
    EXPECT_EQ(ranges[0], (MatchRange{1, 3}));
}

} // namespace
} // namespace tavlo
