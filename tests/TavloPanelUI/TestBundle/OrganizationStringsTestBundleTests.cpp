// The organization texts against the small bundle in tests/fixtures/panel-strings: Russian gives
// the pinboard clip count in its plural variants; Turkish translates "organization.scope.pinned"
// but not "organization.rules.field.pinned", keeps the placeholder of one text formatted with its
// argument and changes it in two others, which are therefore not used.
#include "TavloPanelUI/Strings/OrganizationStrings.h"

#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

const Locale turkishOrganization("tr_TR");
const Locale russianOrganization("ru_RU");

TEST(OrganizationStringsTestBundle, PluralVariantsOfTheClipCount)
{
    const std::vector<std::pair<std::int64_t, std::string>> cases{{1, "1 клип"}, {2, "2 клипа"}, {5, "5 клипов"}, {21, "21 клип"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(OrganizationStrings::scopeClipCount(count, russianOrganization), text) << count;
}

// The Turkish "one" variant spells the number out; the others show it, grouped with a dot.
TEST(OrganizationStringsTestBundle, TheRuleEditorCountFollowsTurkishPluralRules)
{
    const std::vector<std::pair<std::int64_t, std::string>> cases{{0, "Önizleme: 0 klip eşleşiyor"},
                                                                  {1, "Önizleme: bir klip eşleşiyor"},
                                                                  {2, "Önizleme: 2 klip eşleşiyor"},
                                                                  {10'000, "Önizleme: 10.000 klip eşleşiyor"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(OrganizationStrings::rulesMatchCount(count, turkishOrganization), text) << count;
}

TEST(OrganizationStringsTestBundle, KeysWithTheSameEnglishAreTranslatedApart)
{
    EXPECT_EQ(OrganizationStrings::scopePinned(turkishOrganization), "Sabitlenenler");
    EXPECT_EQ(OrganizationStrings::rulesFieldPinned(turkishOrganization), "Pinned");
}

TEST(OrganizationStringsTestBundle, ATranslationWithChangedPlaceholdersGivesTheEnglishDefault)
{
    const testing::CapturedLog log;
    EXPECT_EQ(OrganizationStrings::eraseMessage(1234, turkishOrganization), "1234 klip silinecek.")
        << "counted after the lookup, ungrouped";
    // A text where the count belongs and a count where the text belongs: both would have been
    // formatted unchecked after the lookup.
    EXPECT_EQ(OrganizationStrings::eraseTypeWord("ERASE", turkishOrganization), "Type ERASE to confirm.");
    EXPECT_EQ(OrganizationStrings::unpinAllTitle(7, turkishOrganization), "Unpin all 7 clips?");
    EXPECT_EQ(OrganizationStrings::eraseTypeWord("ERASE", turkishOrganization), "Type ERASE to confirm.");
    std::size_t reports = 0;
    for (const std::string& message : log.messages("ui"))
        reports += message.find("organization.erase.typeWord") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1U);
}

} // namespace
} // namespace tavlo
