/*
 * Checks the text form of ledger details in both directions: a detail gives its text and its
 * ledger kind, and a text gives back a detail or nothing. The tests cover the exact text of each
 * detail, the looser number forms accepted on reading, the texts refused, and how durations are
 * cut to whole seconds. Together they keep stored entries readable and make equality of details
 * agree with equality of their texts.
 */
#include "TavloPrivacy/PrivacyLedgerDetail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using Detail = PrivacyLedgerDetail;
using Kind = LedgerEntry::Kind;

TEST(PrivacyLedgerDetailTest, EveryTextTheControllerWritesReadsBackAsTheSameDetail)
{
    // One row ties a detail to its exact text and to the kind of the ledger entry that carries it.
    struct Case {
        Detail detail;
        std::string text;
        Kind kind;
    };
    const std::vector<Case> cases{
        {Detail::Paused{}, "pause", Kind::paused},
        {Detail::Paused{Duration::seconds(600)}, "pause:600", Kind::paused},
        {Detail::Forgot{Duration::seconds(3600), 12}, "forget:3600:12", Kind::deleted},
        {Detail::Expired{4}, "retention:4", Kind::expired},
        {Detail::WipedAll{42}, "wipe-all:42", Kind::wiped},
        {Detail::ErasedUnprotected{42}, "erase-unprotected:42", Kind::wiped},
        {Detail::PausedUntilQuit{}, "pause-until-quit", Kind::paused},
        {Detail::IncognitoOn{}, "incognito-on", Kind::paused},
        {Detail::ResumedByUser{}, "resume", Kind::resumed},
        {Detail::ResumedAutomatically{}, "auto-resume", Kind::resumed},
        {Detail::ResumedAfterQuit{}, "quit-resume", Kind::resumed},
        {Detail::IncognitoOff{}, "incognito-off", Kind::resumed},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(testCase.detail.rawValue(), testCase.text);
        EXPECT_EQ(testCase.detail.kind(), testCase.kind);
        // An empty result never equals a detail, so this also fails when the text is refused.
        EXPECT_EQ(Detail::fromRawValue(testCase.text), testCase.detail);
    }
}

// Reading is looser than writing: a plus sign and leading zeros are accepted but not kept, so
// "pause:+030" is read as 30 and written as "pause:30". Negative numbers and both ends of the
// signed 64-bit range pass unchanged.
TEST(PrivacyLedgerDetailTest, ReadsNumbersAsWrittenAndWritesThemCanonically)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"pause:+030", "pause:30"},
        {"forget:0900:+3", "forget:900:3"},
        {"retention:0", "retention:0"},
        {"retention:-3", "retention:-3"},
        {"pause:9223372036854775807", "pause:9223372036854775807"},
        {"wipe-all:-9223372036854775808", "wipe-all:-9223372036854775808"},
    };
    for (const auto& [stored, canonical] : cases) {
        SCOPED_TRACE(stored);
        const auto detail = Detail::fromRawValue(stored);
        ASSERT_TRUE(detail.has_value());
        EXPECT_EQ(detail->rawValue(), canonical);
    }
    // Two different numbers show that the fields are not swapped: the first is the window in
    // seconds, the second the count.
    const auto forgot = Detail::fromRawValue("forget:3600:12");
    ASSERT_TRUE(forgot.has_value());
    const auto& value = std::get<Detail::Forgot>(forgot->value());
    EXPECT_EQ(value.window, Duration::seconds(3600));
    EXPECT_EQ(value.count, 12);
}

TEST(PrivacyLedgerDetailTest, RejectsEveryTextOutsideTheGrammar)
{
    // The refused texts include missing or surplus fields, signs without digits or doubled, other
    // notations, stray spaces, a capital letter and a colon after a word that takes no number. The
    // long numbers lie outside the signed 64-bit range, two of them by exactly one, and are
    // refused rather than clamped.
    for (const char* text : {
             "",
             "pause:",
             "pause:1:2",
             "pause:1.5",
             "pause: 30",
             "pause:++3",
             "pause:+-3",
             "pause:-",
             "pause:0x1F",
             "forget:3600",
             "forget:3600:twelve",
             "forget::12",
             "retention",
             "wipe-all",
             "Resume",
             " resume",
             "resume ",
             "resume:",
             "incognito-on:1",
             "quit-resume:0",
             "pause:9223372036854775808",
             "retention:-9223372036854775809",
             "retention:99999999999999999999",
             "unknown",
             "forget:1:2:3",
         }) {
        EXPECT_EQ(Detail::fromRawValue(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(PrivacyLedgerDetailTest, DurationsAreWholeSecondsSoDetailsEqualByTheirTexts)
{
    // 90.7 seconds become 90: the fraction is dropped, not rounded up to 91.
    const Detail fraction = Detail::Paused{Duration::milliseconds(90'700)};
    EXPECT_EQ(fraction.rawValue(), "pause:90");
    EXPECT_EQ(fraction, Detail(Detail::Paused{Duration::seconds(90)}));
    // Equal details must hash alike, or a hashed container would hold the same text twice.
    EXPECT_EQ(std::hash<Detail>{}(fraction), std::hash<Detail>{}(Detail::Paused{Duration::seconds(90)}));
    EXPECT_NE(fraction, Detail(Detail::Paused{Duration::seconds(91)}));

    // A span beyond 64 bits of seconds is written as the largest count, never a wrapped one.
    const Detail endless = Detail::Forgot{Duration::attoseconds(Duration::Attoseconds(1) << 126), 1};
    // 2^126 attoseconds are about 8.5e19 seconds, more than the 64-bit limit of about 9.2e18, so
    // the limit itself is written. It is still in range for reading, as the next check shows.
    EXPECT_EQ(endless.rawValue(), "forget:9223372036854775807:1");
    EXPECT_TRUE(Detail::fromRawValue(endless.rawValue()).has_value());
}

} // namespace
} // namespace tavlo
