// The tray texts: English defaults with their arguments, the bundle's plural variants, the format
// override and the self-test sample.
#include "TavloMenuBarUI/MenuBarStrings.h"
#include "TestSupport/CurrentLocale.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavlo {
namespace {

MenuBarStrings english()
{
    return MenuBarStrings{Locale("en_US"), {}};
}

TEST(MenuBarStrings, DefaultsFillTheirArgumentsInOrder)
{
    const MenuBarStrings strings = english();
    EXPECT_EQ(strings.statusQueue(3), "3 clips in the queue");
    EXPECT_EQ(strings.statusQueue(1), "1 clip in the queue"); // the catalogue's singular
    EXPECT_EQ(strings.queueDelivering(2, 5), "Queue: 2 of 5 pasted");
    EXPECT_EQ(strings.menuCode("123 456", "Firefox"), "Code 123 456 · Firefox · Paste");
    EXPECT_EQ(strings.menuProblemSecureInput(std::nullopt), "Secure input blocks Tavlo's shortcuts");
    EXPECT_EQ(strings.menuProblemSecureInput("Terminal"), "Secure input in Terminal blocks Tavlo's shortcuts");
    EXPECT_EQ(strings.menuAsPlainText(""), " as Plain Text");
}

TEST(MenuBarStrings, TheOverrideIsAskedForTheChosenKeyWithTheCountOfPluralKeysOnly)
{
    std::vector<std::pair<std::string, std::optional<std::int64_t>>> asked;
    MenuBarStrings strings = english();
    strings.formatOverride = [&](std::string_view key, std::optional<std::int64_t> count) -> std::optional<std::string> {
        asked.emplace_back(std::string(key), count);
        if (key == "menubarui.menu.dontSave")
            return "Never from %@";
        if (key == "menubarui.menu.quit")
            return "Quit %@"; // a placeholder without an argument: the catalogue answers instead
        return std::nullopt;
    };
    EXPECT_EQ(strings.menuDontSave("Firefox"), "Never from Firefox");
    EXPECT_EQ(strings.menuQuit(), "Quit Tavlo");
    EXPECT_EQ(strings.queueReady(4), "Queue: 4 clips · Ready");
    EXPECT_EQ(strings.queueDelivering(1, 2), "Queue: 1 of 2 pasted");
    EXPECT_EQ(strings.menuProblemSecureInput("Terminal"), "Secure input in Terminal blocks Tavlo's shortcuts");

    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> expected{
        {"menubarui.menu.dontSave", std::nullopt},
        {"menubarui.menu.quit", std::nullopt},
        {"menubarui.queue.ready", 4},
        {"menubarui.queue.delivering", std::nullopt},
        {"menubarui.menu.problemSecureInput.app", std::nullopt},
    };
    EXPECT_EQ(asked, expected);
}

TEST(MenuBarStrings, TheSelfTestSampleComesFromTheCurrentLocalesCatalogue)
{
    {
        testing::CurrentLocale turkish("tr_TR.UTF-8");
        EXPECT_EQ(MenuBarUIStrings::selftestSample(), "Menü çubuğu kataloğu Türkçe.");
        // The strings' own locale, not the process's, picks the other texts.
        EXPECT_EQ(english().menuQuit(), "Quit Tavlo");
        EXPECT_EQ((MenuBarStrings{Locale("tr_TR"), {}}).menuQuit(), "Tavlo'dan Çık");
    }
    testing::CurrentLocale english("en_US.UTF-8");
    EXPECT_EQ(MenuBarUIStrings::selftestSample(), "The menu-bar catalogue is in English.");
}

} // namespace
} // namespace tavlo
