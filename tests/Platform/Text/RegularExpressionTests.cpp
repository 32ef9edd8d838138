// Regular expressions from outside input: case-insensitive matching anywhere, clear syntax
// errors, and a time limit that turns runaway backtracking into an observable time-out.
#include "Platform/Text/RegularExpression.h"
#include "Platform/Text/TextError.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlo {
namespace {

// The tests compile a pattern, search a text under a time limit, and tell three outcomes apart:
// matched, not matched and timed out. A pattern that cannot be compiled throws from the
// constructor, before any search. This limit is for searches expected to finish, so that a slow
// machine does not turn a right answer into a time-out.
const Duration generousLimit = Duration::seconds(5);

TEST(RegularExpression, MatchesAnywhereAndHonoursCaseInsensitivity)
{
    struct Case {
        std::string pattern;
        std::string text;
        bool caseInsensitive;
        RegularExpressionSearch expected;
    };
    // The pair with "^ab" differs in the flag alone. The "ç" case needs case rules beyond ASCII,
    // and the last one searches an empty text.
    const Case cases[] = {
        {"^ab", "ABC", true, RegularExpressionSearch::matched},
        {"^ab", "ABC", false, RegularExpressionSearch::notMatched},
        {"b", "abc", false, RegularExpressionSearch::matched},
        {"çay", "ÇAY", true, RegularExpressionSearch::matched},
        {"\\d{3}", "no digits", true, RegularExpressionSearch::notMatched},
        {"x", "", true, RegularExpressionSearch::notMatched},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.pattern + " in " + testCase.text);
        RegularExpression expression(testCase.pattern, {.caseInsensitive = testCase.caseInsensitive});
        EXPECT_EQ(expression.search(testCase.text, generousLimit), testCase.expected);
    }
}

TEST(RegularExpression, APatternThatDoesNotCompileThrowsWithItsPosition)
{
    try {
        RegularExpression expression("(");
        // Reached if the constructor accepts the pattern; without it the test would pass when
        // nothing is thrown.
        FAIL() << "compiled";
    } catch (const TextError& error) {
        EXPECT_NE(std::string(error.what()).find("offset"), std::string::npos) << error.what();
    }
}

TEST(RegularExpression, RunawayBacktrackingTimesOut)
{
    // The nested repeats can split a run of 40 letters in 2 to the power of 39 ways. The final "!"
    // makes every split fail at the end anchor, so the search cannot stop early.
    RegularExpression expression("(a+)+$", {.caseInsensitive = true});
    std::string text(40, 'a');
    text += "!";
    EXPECT_EQ(expression.search(text, Duration::milliseconds(5)), RegularExpressionSearch::timedOut);
    // The same expression still answers quickly where it can.
    EXPECT_EQ(expression.search("aaa", Duration::milliseconds(5)), RegularExpressionSearch::matched);
}

} // namespace
} // namespace tavlo
