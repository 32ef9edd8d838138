// The tray texts: English defaults with their arguments, the bundle's plural variants, the format
// override, the Turkish catalogue and the self-test sample.
#include "TavloMenuBarUI/MenuBarStrings.h"
#include "TestSupport/CurrentLocale.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavlo {
namespace {

// Built afresh on each call, so an override that one test sets on its copy does not reach another.
MenuBarStrings english()
{
    return MenuBarStrings{Locale("en_US"), {}};
}

// Covers texts with no argument, one and two, in the order the accessor takes them:
// queueDelivering(2, 5) must read "2 of 5" and not "5 of 2".
TEST(MenuBarStrings, DefaultsFillTheirArgumentsInOrder)
{
    const MenuBarStrings strings = english();
    EXPECT_EQ(strings.statusQueue(3), "3 clips in the queue");
    EXPECT_EQ(strings.statusQueue(1), "1 clip in the queue"); // the catalogue's singular
    EXPECT_EQ(strings.queueDelivering(2, 5), "Queue: 2 of 5 pasted");
    EXPECT_EQ(strings.menuCode("123 456", "Firefox"), "Code 123 456 · Firefox · Paste");
    // The optional application name chooses between two sentences. It does not leave a gap in one.
    EXPECT_EQ(strings.menuProblemSecureInput(std::nullopt), "Secure input blocks Tavlo's shortcuts");
    EXPECT_EQ(strings.menuProblemSecureInput("Terminal"), "Secure input in Terminal blocks Tavlo's shortcuts");
    EXPECT_EQ(strings.menuAsPlainText(""), " as Plain Text");
}

// The override answers in three ways here: with a usable format, with one whose placeholder has no
// argument, and with nullopt. Only the first is used, and the other two fall through to the
// catalogue.
TEST(MenuBarStrings, TheOverrideIsAskedForTheChosenKeyWithTheCountOfPluralKeysOnly)
{
    std::vector<std::pair<std::string, std::optional<std::int64_t>>> asked;
    MenuBarStrings strings = english();
    // Each question is noted before it is answered, so asked also holds the keys whose answer was
    // refused or nullopt.
    strings.formatOverride = [&](std::string_view key, std::optional<std::int64_t> count) -> std::optional<std::string> {
        asked.emplace_back(std::string(key), count);
        if (key == "menubarui.menu.dontSave")
            return "Never from %@";
        if (key == "menubarui.menu.quit")
            return "Quit %@"; // a placeholder without an argument: the catalogue answers instead
        return std::nullopt;
    };
    // The override returns a format and not a finished text: its %@ is still replaced by the
    // argument.
    EXPECT_EQ(strings.menuDontSave("Firefox"), "Never from Firefox");
    EXPECT_EQ(strings.menuQuit(), "Quit Tavlo");
    EXPECT_EQ(strings.queueReady(4), "Queue: 4 clips · Ready");
    // Carries two numbers and still passes no count, because its wording does not vary by plural.
    // queueReady above passes 4.
    EXPECT_EQ(strings.queueDelivering(1, 2), "Queue: 1 of 2 pasted");
    // The application name has already selected the key ending in .app when the override is asked,
    // so an override never sees the choice itself.
    EXPECT_EQ(strings.menuProblemSecureInput("Terminal"), "Secure input in Terminal blocks Tavlo's shortcuts");

    // One row for each call above, in call order. A text that asked twice, or asked for both
    // variants of a key, would make the lists differ.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> expected{
        {"menubarui.menu.dontSave", std::nullopt},
        {"menubarui.menu.quit", std::nullopt},
        {"menubarui.queue.ready", 4},
        {"menubarui.queue.delivering", std::nullopt},
        {"menubarui.menu.problemSecureInput.app", std::nullopt},
    };
    EXPECT_EQ(asked, expected);
}

// Every row, title and spoken label of the tray reads in Turkish under a Turkish locale, with each
// argument the English text carries: a key the catalogue lacks falls back to English, and one whose
// placeholders do not match its arguments loses them.
TEST(MenuBarStrings, EveryTrayTextHasATurkishTextWithItsArguments)
{
    using Text = std::function<std::string(const MenuBarStrings&)>;
    // Wraps an accessor that takes no arguments. The others have different signatures and need a
    // lambda that supplies sample values.
    const auto plain = [](std::string (MenuBarStrings::*accessor)() const) -> Text {
        return [accessor](const MenuBarStrings& s) { return (s.*accessor)(); };
    };
    // Listed by hand, so a new accessor is checked only once it is added here. If it takes an
    // argument, the sample value must also be among those searched for in the loop below, or a
    // lost argument goes unnoticed. The value 1 passed to queueReady is not among them, so there
    // only the wording is compared.
    const std::vector<Text> texts{
        plain(&MenuBarStrings::statusCapturing),
        plain(&MenuBarStrings::statusPaused),
        plain(&MenuBarStrings::statusProblem),
        plain(&MenuBarStrings::statusIgnoringNextCopy),
        plain(&MenuBarStrings::statusCopyOnly),
        plain(&MenuBarStrings::statusLocked),
        [](const MenuBarStrings& s) { return s.statusQueue(3); },
        plain(&MenuBarStrings::statusUpdate),
        [](const MenuBarStrings& s) { return s.menuCode("123 456", "Firefox"); },
        [](const MenuBarStrings& s) { return s.menuCodeNoApp("123 456"); },
        [](const MenuBarStrings& s) { return s.menuCodeLeft("4:41"); },
        [](const MenuBarStrings& s) { return s.menuAsPlainText("Firefox"); },
        plain(&MenuBarStrings::menuNoClips),
        plain(&MenuBarStrings::menuUnlock),
        plain(&MenuBarStrings::menuUnlockReason),
        plain(&MenuBarStrings::menuLock),
        plain(&MenuBarStrings::menuPinboards),
        plain(&MenuBarStrings::menuPinned),
        plain(&MenuBarStrings::menuSnippets),
        plain(&MenuBarStrings::menuAllSnippets),
        plain(&MenuBarStrings::menuUntitledSnippet),
        plain(&MenuBarStrings::queueStart),
        [](const MenuBarStrings& s) { return s.queueCollecting(3); },
        [](const MenuBarStrings& s) { return s.queueReady(1); },
        [](const MenuBarStrings& s) { return s.queueDelivering(2, 5); },
        plain(&MenuBarStrings::queuePasteNext),
        plain(&MenuBarStrings::queueDoneCollecting),
        plain(&MenuBarStrings::queueOrder),
        plain(&MenuBarStrings::queueFifo),
        plain(&MenuBarStrings::queueLifo),
        plain(&MenuBarStrings::queueClear),
        plain(&MenuBarStrings::pauseTitle),
        plain(&MenuBarStrings::pauseFiveMinutes),
        plain(&MenuBarStrings::pauseFifteenMinutes),
        plain(&MenuBarStrings::pauseThirtyMinutes),
        plain(&MenuBarStrings::pauseOneHour),
        plain(&MenuBarStrings::pauseUntilTomorrow),
        [](const MenuBarStrings& s) { return s.pauseUntilQuits("Firefox"); },
        plain(&MenuBarStrings::pauseUntilResumed),
        plain(&MenuBarStrings::pauseIgnoreNextCopy),
        plain(&MenuBarStrings::pauseResume),
        plain(&MenuBarStrings::menuFinishSetup),
        plain(&MenuBarStrings::menuNotCapturingYet),
        [](const MenuBarStrings& s) { return s.pauseTimeLeft("12:04"); },
        plain(&MenuBarStrings::pauseIndefinite),
        [](const MenuBarStrings& s) { return s.menuDontSave("Firefox"); },
        plain(&MenuBarStrings::menuSaveClipboard),
        [](const MenuBarStrings& s) { return s.menuTransfer("%43"); },
        plain(&MenuBarStrings::menuProblemRead),
        plain(&MenuBarStrings::menuProblemPaste),
        [](const MenuBarStrings& s) { return s.menuProblemSecureInput(std::nullopt); },
        [](const MenuBarStrings& s) { return s.menuProblemSecureInput("Firefox"); },
        plain(&MenuBarStrings::menuOpen),
        [](const MenuBarStrings& s) { return s.menuUpdateReady("2.1"); },
        plain(&MenuBarStrings::menuUpdateAvailable),
        plain(&MenuBarStrings::menuCheckForUpdates),
        plain(&MenuBarStrings::menuLedger),
        plain(&MenuBarStrings::menuSettings),
        plain(&MenuBarStrings::menuRestart),
        plain(&MenuBarStrings::menuQuit),
        plain(&MenuBarStrings::panicTitle),
        plain(&MenuBarStrings::panicMessage),
        plain(&MenuBarStrings::panicErase),
        plain(&MenuBarStrings::panicCancel),
    };
    const MenuBarStrings turkish{Locale("tr_TR"), {}};
    for (const Text& text : texts) {
        const std::string inEnglish = text(english());
        // The texts have no names in this table, so the English wording identifies the failing
        // one.
        SCOPED_TRACE(inEnglish);
        const std::string inTurkish = text(turkish);
        // A key without a Turkish text yields the English one, so equality reveals the gap. For
        // the same reason a text that is rightly identical in both languages could not be listed
        // here.
        EXPECT_NE(inTurkish, inEnglish);
        // Only arguments that the English text contains are looked for, so one list serves all
        // rows. For queueDelivering(2, 5) that is just "5", as "2" is not in the list. "123 456"
        // also sets off the searches for "3" and "5", which its own digits satisfy.
        for (const std::string_view argument : {"123 456", "Firefox", "4:41", "12:04", "%43", "2.1", "3", "5"})
            if (inEnglish.find(argument) != std::string::npos) {
                // The argument must come through unchanged as a whole: "%43" keeps its percent
                // sign and is not taken for a placeholder. The check does not stop the loop, so
                // one run reports each lost argument.
                EXPECT_NE(inTurkish.find(argument), std::string::npos) << inTurkish << " lacks " << argument;
            }
    }
}

// The sample takes no locale and follows the process, while MenuBarStrings follows the locale it
// was built with. Both are asked under the same Turkish process locale to keep the two apart.
TEST(MenuBarStrings, TheSelfTestSampleComesFromTheCurrentLocalesCatalogue)
{
    {
        // The inner block ends this object's life before the English one is made, so the two
        // process locales never overlap.
        testing::CurrentLocale turkish("tr_TR.UTF-8");
        EXPECT_EQ(MenuBarUIStrings::selftestSample(), "Menü çubuğu kataloğu Türkçe.");
        // The strings' own locale, not the process's, picks the other texts.
        EXPECT_EQ(english().menuQuit(), "Quit Tavlo");
        EXPECT_EQ((MenuBarStrings{Locale("tr_TR"), {}}).menuQuit(), "Tavlo'dan Çık");
    }
    // From here on this name hides the function english(), so calls to that function have to stay
    // above this line.
    testing::CurrentLocale english("en_US.UTF-8");
    // Asked a second time in the same process, which shows that the first answer was not kept.
    EXPECT_EQ(MenuBarUIStrings::selftestSample(), "The menu-bar catalogue is in English.");
}

} // namespace
} // namespace tavlo
