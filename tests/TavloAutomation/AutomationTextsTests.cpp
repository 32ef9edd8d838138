// The texts actions and entities show: the English table as the program holds it, and a
// translation in the application's bundle taking precedence key by key.
#include "Platform/Text/ResourceBundle.h"
#include "TavloAutomation/AutomationTexts.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tavlo {
namespace {

// The whole table is compared as one text, a key, a tab and the English on each line. Order and
// line ends count too, so a new or reworded entry needs the same change in the golden file.
TEST(AutomationTexts, TheEnglishTableIsTheGoldenOne)
{
    std::ifstream golden(testing::fixturesFolder() / "automation/app-intents-english.tsv");
    ASSERT_TRUE(golden) << "the golden table is missing";
    std::ostringstream held;
    for (const AutomationTexts::Entry& entry : AutomationTexts::entries())
        held << entry.key << '\t' << entry.english << '\n';
    std::ostringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(held.str(), expected.str());
}

TEST(AutomationTexts, AnInstalledTranslationWinsKeyByKey)
{
    testing::TemporaryDirectory folder;
    std::filesystem::create_directories(folder.path() / "en");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the bundle is made from the folder.
    std::ofstream(folder.path() / "en" / "AppIntents.json") << R"({"automation.entity.clip.type": "Snippet"})";
    const ResourceBundle bundle(folder.path());

    EXPECT_EQ(AutomationTexts::text("automation.entity.clip.type", bundle), "Snippet");
    // The bundle holds just one key, so this text comes from the English table. A key unknown
    // there, as in the last check, comes back as itself.
    EXPECT_EQ(AutomationTexts::text("automation.entity.clip.sensitiveTitle", bundle), "Sensitive Clip");
    EXPECT_EQ(AutomationTexts::text("automation.error.locked", bundle), "Tavlo is locked. Unlock Tavlo and try again.");
    EXPECT_EQ(AutomationTexts::english("automation.no.such.key"), "automation.no.such.key");
}

} // namespace
} // namespace tavlo
