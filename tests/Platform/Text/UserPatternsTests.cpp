// The users' pattern lists (capture's ignore patterns, text never treated as sensitive): trimmed,
// searched as regular expressions ignoring case, looked for as plain text when they do not
// compile, and bounded in time.
#include "Platform/Text/UserPatterns.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(UserPatternsTest, MatchesAnyPatternInOrder)
{
    const std::string runaway(40, 'a');
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> patterns;
        bool matches;
    };
    const std::vector<Case> cases{
        {"blanks around a pattern are trimmed, case is ignored", "A TOKEN here", {" \ttoken  "}, true},
        {"an empty list", "anything", {}, false},
        {"only empty and blank patterns", "anything", {"", "   ", "\t \t"}, false},
        {"searched, not anchored", "the token inside", {"token"}, true},
        {"an anchor still anchors", "the token inside", {"^token"}, false},
        {"an anchor at the start", "token first", {"^token"}, true},
        {"a regular expression does not fold diacritics", "Café", {"cafe"}, false},
        {"one that does not compile is plain text, ignoring case and diacritics", "Café (tout)", {"cafe ("}, true},
        {"plain text that is not there", "Café", {"thé ("}, false},
        {"a runaway search counts as no match", runaway + "!", {"(a+)+$"}, false},
        {"and the next pattern still counts", runaway + "!", {"(a+)+$", "A!"}, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(UserPatterns::matchesAny(testCase.text, testCase.patterns), testCase.matches);
    }
}

} // namespace
} // namespace tavlo
