// The core's texts follow the user's language: the practice clips of onboarding, the pinboard an
// import fills and the self-test's sample come from the core's catalogue, in English and Turkish.
#include "TavloAppCore/AppCoreStrings.h"

#include "TestSupport/CurrentLocale.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

struct CoreTexts {
    std::string sample, sentence, link, list, pinboard;

    static CoreTexts current()
    {
        return {AppCoreStrings::selftestSample(), AppCoreStrings::onboardingSampleSentence(), AppCoreStrings::onboardingSampleLink(),
                AppCoreStrings::onboardingSampleList(), AppCoreStrings::importPinboardName("Maccy")};
    }
};

TEST(AppCoreStrings, EveryTextComesInTheCurrentLanguage)
{
    CoreTexts english, turkish;
    {
        testing::CurrentLocale locale("en_US.UTF-8");
        english = CoreTexts::current();
    }
    {
        testing::CurrentLocale locale("tr_TR.UTF-8");
        turkish = CoreTexts::current();
    }
    EXPECT_EQ(english.sample, "Tavlo's core texts are ready.");
    EXPECT_EQ(english.sentence, "Everything you copy is kept here, ready to paste again.");
    EXPECT_EQ(english.list, "Milk\nBread\nCoffee");
    EXPECT_EQ(english.pinboard, "Imported from Maccy");

    EXPECT_EQ(turkish.sample, "Tavlo'nun temel metinleri hazır.");
    EXPECT_EQ(turkish.sentence, "Kopyaladığınız her şey burada saklanır, yeniden yapıştırılmaya hazır.");
    EXPECT_EQ(turkish.list, "Süt\nEkmek\nKahve") << "three lines, three queue entries, in either language";
    EXPECT_EQ(turkish.pinboard, "Maccy uygulamasından aktarılanlar");
    // The practice link is a link in every language.
    EXPECT_EQ(turkish.link, english.link);
    EXPECT_TRUE(english.link.starts_with("https://")) << english.link;
}

} // namespace
} // namespace tavlo
