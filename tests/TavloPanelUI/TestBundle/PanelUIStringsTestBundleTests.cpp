// The panel texts against the small bundle in tests/fixtures/panel-strings: Turkish translates
// "panel.chip.today" but not "panel.area.today", and gives texts that choose by count as plural
// variants or as one text; Russian gives the clip count in its four plural variants. No table holds
// the self-test sample.
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

const Locale turkish("tr_TR");
const Locale russian("ru_RU");

TEST(PanelUIStringsTestBundle, KeysWithTheSameEnglishAreTranslatedApart)
{
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(PanelUIStrings::chipToday(turkish), "Bugün");
        EXPECT_EQ(PanelUIStrings::areaToday(turkish), "Today");
    }
}

TEST(PanelUIStringsTestBundle, PluralVariantsFollowTheLanguagesRules)
{
    struct Case {
        const Locale& locale;
        std::int64_t count;
        const char* text;
    };
    // Grouped as the language writes numbers: Russian with a no-break space, Turkish with a dot.
    const Case cases[] = {
        {russian, 1, "1 клип"},
        {russian, 21, "21 клип"},
        {russian, 2, "2 клипа"},
        {russian, 5, "5 клипов"},
        {russian, 0, "0 клипов"},
        {russian, 10'000, "10\u00A0000 клипов"},
        {russian, 10'001, "10\u00A0001 клип"},
        {turkish, 1, "tek: 1 klip"},
        {turkish, 2, "2 klip"},
        {turkish, 0, "0 klip"},
        {turkish, 10'000, "10.000 klip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.locale.identifier() << " " << c.count);
        EXPECT_EQ(PanelUIStrings::footerClips(c.count, c.locale), c.text);
    }
}

TEST(PanelUIStringsTestBundle, TranslationServesEitherEnglishFormOfACount)
{
    EXPECT_EQ(PanelUIStrings::hudAllPasted(1, turkish), "1 klip yapıştırıldı");
    EXPECT_EQ(PanelUIStrings::hudAllPasted(3, turkish), "3 klip yapıştırıldı");
    // The English singular shows no number, yet the translation still receives it.
    EXPECT_EQ(PanelUIStrings::lockedDeleteQuestion(1, turkish), "Bu klip kilitli. Yine de silinsin mi?");
    EXPECT_EQ(PanelUIStrings::lockedDeleteQuestion(4, turkish), "4 klipten bazıları kilitli. Yine de silinsin mi?");
}

TEST(PanelUIStringsTestBundle, MissingSampleGivesItsKey)
{
    EXPECT_EQ(PanelUIStrings::selftestSample(), "panelui.selftest.sample");
}

} // namespace
} // namespace tavlo
