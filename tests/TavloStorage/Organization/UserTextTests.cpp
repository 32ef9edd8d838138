// Names are trimmed of every kind of white space and compared ignoring case but not accents.
#include "TavloStorage/UserText.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(UserText, TrimsUnicodeWhiteSpaceAndLineEndsAtBothEnds)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {" \tWork\n", "Work"},
        {"\u00A0\u3000Work Items\u2029\u0085\r", "Work Items"},
        {"\u200BWork", "\u200BWork"}, // a zero-width space is no white space
        {" \n\u2028 ", ""},
        {"", ""},
        {"Work \xE2\x80", "Work \xE2\x80"}, // ill-formed bytes stay
    };
    for (auto [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UserText::trimmed(text), expected);
    }
}

TEST(UserText, EqualityIgnoresCaseButNotAccents)
{
    EXPECT_TRUE(UserText::equalIgnoringCase("work", "WORK"));
    EXPECT_TRUE(UserText::equalIgnoringCase("ÉTÉ", "été"));
    EXPECT_TRUE(UserText::equalIgnoringCase("Straße", "STRASSE"));
    EXPECT_FALSE(UserText::equalIgnoringCase("Ete", "Été"));
}

} // namespace
} // namespace tavlo
