// The design texts against the small bundle in tests/fixtures/design-strings: English has only
// "Close" (as "Dismiss"), Turkish a reordered progress text and two translations whose
// placeholders do not fit their defaults.
#include "TavloDesign/DesignStrings.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

const Locale turkish("tr_TR");

TEST(DesignStringsTestBundle, ReorderedTranslationKeepsThePositionFirstInItsArguments)
{
    EXPECT_EQ(DesignStrings::queueProgress(2, 5, turkish), "Toplam 5, sıra 2");
}

TEST(DesignStringsTestBundle, MissingSampleGivesItsKey)
{
    EXPECT_EQ(DesignStrings::selfTestSample(), "design.selftest.sample");
}

TEST(DesignStringsTestBundle, EnglishTableStandsInForMissingTranslations)
{
    EXPECT_EQ(DesignStrings::close(turkish), "Dismiss");
    EXPECT_EQ(DesignStrings::removeFilter(turkish), "Remove");
}

TEST(DesignStringsTestBundle, MismatchedPlaceholdersFallBackToTheDefaultAndAreLoggedOnce)
{
    const testing::CapturedLog log;
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(DesignStrings::negatedFilter("App: Slack", turkish), "Not App: Slack");
        EXPECT_EQ(DesignStrings::fromDevice("iPhone", turkish), "From iPhone");
    }
    const std::vector<std::string> messages = log.messages("ui");
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_NE(messages[0].find("design.chip.negated"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("\"Not %@\""), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("design.sourceApp.device"), std::string::npos) << messages[1];
}

} // namespace
} // namespace tavlo
