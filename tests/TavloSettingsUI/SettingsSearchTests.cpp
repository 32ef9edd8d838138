/*
 * Runs the settings search on the shipped string catalogue, so its results depend on the real
 * English and Turkish texts and on the order of each pane's keys. A query is split into folded
 * words, which are then matched pane by pane; the answer is the first key whose text holds them
 * all, or the list of panes to show. A matched key is finally turned into the key of the row to
 * highlight. The last test puts a tiny catalogue in place of the shipped one to show what a
 * missing text does.
 */
#include "Platform/Text/Locale.h"
#include "Platform/Text/ResourceBundle.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloSettingsUI/SettingsSearch.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo::settingsui {
namespace {

using Panes = std::vector<SettingsPane>;

const SettingsUIStrings& shipped()
{
    return SettingsUIStrings::shared();
}

// Folds the query, then matches it in English with the default scope, in which the Updates rows
// count as shown. A result of nullopt means that no key matched; the pane may still be listed for
// its title.
std::optional<std::string> firstMatch(SettingsPane pane, std::string_view query)
{
    return settingsSearchFirstMatch(pane, settingsSearchWords(query), Locale("en_US"), shipped());
}

TEST(SettingsSearch, ABlankQueryListsEveryPaneAndMatchesNoKey)
{
    // U+2003 is an em space, so blank covers Unicode white space too. Without words nothing
    // narrows the panes and all 11 are listed, yet the key search gives nullopt instead of its
    // first key.
    for (const std::string_view query : {"", "   ", "\t\u2003\n"}) {
        EXPECT_TRUE(settingsSearchWords(query).empty());
        EXPECT_EQ(settingsSearchPanes(query, Locale("en_US"), shipped()).size(), 11u);
        EXPECT_EQ(firstMatch(SettingsPane::general, query), std::nullopt);
    }
}

TEST(SettingsSearch, FoldsTurkishICaseAccentsAndWidth)
{
    // Both İ and ı end as a plain i, é as e and full-width letters as ASCII. The ideographic space
    // U+3000 separates words like any other.
    EXPECT_EQ(settingsSearchWords("  İSTANBUL ılık\u3000Café ＡＢＣ "), (std::vector<std::string>{"istanbul", "ilik", "cafe", "abc"}));
    for (const std::string_view query : {"dark", "DARK", "ＤＡＲＫ", "dárk"})
        EXPECT_EQ(firstMatch(SettingsPane::panel, query), "settings.panel.appearance") << query;
    // "Lİnk" and "lınk" both find "Clean tracking from links".
    EXPECT_EQ(firstMatch(SettingsPane::paste, "Lİnks"), "settings.paste.cleanLinks");
    EXPECT_EQ(firstMatch(SettingsPane::paste, "lınks"), "settings.paste.cleanLinks");
}

// Where no update component runs the Updates section is not shown, and a search does not send
// the user to General for it.
TEST(SettingsSearch, RowsTheWindowDoesNotShowAreNotFound)
{
    const std::vector<std::string> words = settingsSearchWords("updates automatically");
    EXPECT_EQ(settingsSearchFirstMatch(SettingsPane::general, words, Locale("en_US"), shipped()),
              "settings.general.updates.automaticChecks");
    // Only the scope differs from the call above. It hides no more than the Updates rows: "login"
    // still finds its General key below.
    const SettingsSearchScope packaged{.updatesShown = false};
    EXPECT_EQ(settingsSearchFirstMatch(SettingsPane::general, words, Locale("en_US"), shipped(), packaged), std::nullopt);
    // A hidden row must not list its pane either, or the user would open General and find nothing
    // marked.
    EXPECT_EQ(settingsSearchPanes("updates automatically", Locale("en_US"), shipped(), packaged), Panes{});
    EXPECT_EQ(settingsSearchFirstMatch(SettingsPane::general, settingsSearchWords("login"), Locale("en_US"), shipped(), packaged),
              "settings.general.launchAtLogin");
}

TEST(SettingsSearch, EveryWordMustBeInOneKeyOrInTheTitle)
{
    // "compact" is an option of shelf density, "theme" a keyword of appearance: two keys.
    EXPECT_EQ(firstMatch(SettingsPane::panel, "compact theme"), std::nullopt);
    EXPECT_EQ(settingsSearchPanes("compact theme", Locale("en_US"), shipped()), Panes{});
    // Both words in the title of one pane list it without a hint.
    EXPECT_EQ(settingsSearchPanes("snippets pinboards", Locale("en_US"), shipped()), Panes{SettingsPane::pinboardsSnippets});
    // A title match has no key to point to, so a caller must expect a listed pane for which this
    // gives nullopt.
    EXPECT_EQ(firstMatch(SettingsPane::permissions, "permissions"), std::nullopt);
    EXPECT_EQ(settingsSearchPanes("permissions", Locale("en_US"), shipped()), Panes{SettingsPane::permissions});
}

TEST(SettingsSearch, TheFirstListedKeyWinsAndOptionsOnlyFindTheirSetting)
{
    // "clipboard" is in "Restore the clipboard" (and its keywords) before "Clear the clipboard"'s pane.
    EXPECT_EQ(firstMatch(SettingsPane::general, "clipboard"), "settings.general.restore");
    // An option leads to the setting that offers it: "palette" is in
    // settings.panel.layout.palette, but the answer is settings.panel.layout.
    EXPECT_EQ(firstMatch(SettingsPane::panel, "palette"), "settings.panel.layout");
    EXPECT_EQ(firstMatch(SettingsPane::panel, "gallery"), "settings.panel.shelf.density");
    EXPECT_EQ(firstMatch(SettingsPane::paste, "json array"), "settings.paste.mergeSeparator");
    EXPECT_EQ(firstMatch(SettingsPane::paste, "last in first out"), "settings.paste.queueOrder");
    // The keys of all panes are pooled, so an option key is caught even if a different pane lists
    // it as a search key.
    std::vector<std::string> allKeys;
    // The two ends of the range come from separate calls, so both calls must give views of the
    // same storage.
    for (const SettingsPane pane : allSettingsPanes())
        allKeys.insert(allKeys.end(), settingsSearchKeys(pane).begin(), settingsSearchKeys(pane).end());
    for (const std::string& key : allKeys)
        for (const std::string_view option : settingsSearchOptionKeys(key))
            EXPECT_EQ(std::ranges::count(allKeys, option), 0) << option;
    const std::vector<SettingsPane> panes = settingsSearchPanes("backup", Locale("en_US"), shipped());
    EXPECT_EQ(panes, Panes{SettingsPane::data});
}

// A Turkish window is searched in Turkish: titles, keywords and option titles alike, whatever
// form of i the user types.
TEST(SettingsSearch, TurkishWordsFindTheirRowsInATurkishWindow)
{
    const Locale turkish("tr_TR");
    const struct {
        std::string_view query;
        SettingsPane pane;
        std::string_view key;
    } cases[] = {
        {"kısayol", SettingsPane::shortcuts, "settings.shortcuts.global"},
        {"KISAYOL", SettingsPane::shortcuts, "settings.shortcuts.global"},
        {"panel kısayolları", SettingsPane::shortcuts, "settings.shortcuts.panel"},
        {"gizlilik", SettingsPane::privacy, "settings.privacy.ledger"},
        {"GİZLİLİK", SettingsPane::privacy, "settings.privacy.ledger"},
        {"parola", SettingsPane::privacy, "settings.privacy.appLock"},
        {"koyu tema", SettingsPane::panel, "settings.panel.appearance"},
        {"palet", SettingsPane::panel, "settings.panel.layout"},
        {"son giren", SettingsPane::paste, "settings.paste.queueOrder"},
        {"yedek", SettingsPane::data, "settings.data.backups"},
    };
    for (const auto& [query, pane, key] : cases) {
        SCOPED_TRACE(query);
        EXPECT_EQ(settingsSearchFirstMatch(pane, settingsSearchWords(query), turkish, shipped()), key);
        // Other panes may match as well, so this asks just that the expected one is listed, and
        // not twice.
        EXPECT_EQ(std::ranges::count(settingsSearchPanes(query, turkish, shipped()), pane), 1);
    }
    // The English words are not what a Turkish window answers to.
    EXPECT_EQ(settingsSearchPanes("shortcut", turkish, shipped()), Panes{});
}

TEST(SettingsSearch, KeysWithoutARowHighlightTheRowThatStandsForThem)
{
    // Left is the matched key, right the key of the row to highlight. Several keys can share a
    // row, as the three export ones do, and a key with its own row maps to itself.
    const std::vector<std::pair<std::string_view, std::string_view>> anchors{
        {"settings.paste.resetRemembered", "settings.paste.perAppShapes"},
        {"settings.shortcuts.restoreDefaults", "settings.shortcuts.showSheet"},
        {"settings.data.backUpNow", "settings.data.backups"},
        {"settings.data.largest", "settings.data.storage"},
        {"settings.data.debugLogging", "settings.data.diagnostics"},
        {"settings.search.data.exportSettings", "settings.data.export"},
        {"settings.search.data.exportDateRange", "settings.data.export"},
        {"settings.search.data.exportSensitive", "settings.data.export"},
        {"settings.search.data.importSettings", "settings.data.import"},
        {"settings.data.backups", "settings.data.backups"},
        {"settings.panel.layout", "settings.panel.layout"},
    };
    for (const auto& [matched, row] : anchors)
        EXPECT_EQ(settingsSearchHighlightKey(matched), row);
    EXPECT_EQ(settingsSearchHighlightKey(*firstMatch(SettingsPane::data, "date range")), "settings.data.export");
}

TEST(SettingsSearch, TheShortcutsPaneEndsWithTheEighteenHotkeyTitles)
{
    // The pane's own 13 keys come first, at 0 to 12, and the hotkey titles follow from 13. The
    // size is asserted because a shorter list would make the indexing below run past its end.
    const std::span<const std::string> keys = settingsSearchKeys(SettingsPane::shortcuts);
    ASSERT_EQ(keys.size(), 13u + 18u);
    EXPECT_EQ(keys[12], "settings.shortcuts.restoreDefaults");
    EXPECT_EQ(keys[13], "settings.hotkey.togglePanel");
    EXPECT_EQ(keys.back(), "settings.hotkey.panicWipe");
    EXPECT_EQ(firstMatch(SettingsPane::shortcuts, "panic"), "settings.hotkey.panicWipe");
    EXPECT_EQ(settingsSearchKeywordKeys().size(), 28u);
}

TEST(SettingsSearch, AKeyTheCatalogueLacksIsSearchedAsItsKey)
{
    // Declared first and so destroyed last, after the bundle and the strings built on it.
    testing::TemporaryDirectory folder;
    std::filesystem::create_directories(folder / "en");
    testing::writeContents(folder / "en" / "Localizable.json", R"({"settings.pane.general": "General"})");
    const ResourceBundle bundle(folder.path());
    const SettingsUIStrings sparse(bundle);
    EXPECT_EQ(settingsSearchFirstMatch(SettingsPane::general, settingsSearchWords("launchAtLogin"), Locale("en"), sparse),
              "settings.general.launchAtLogin");
    // The searched text is the title, the keywords and then the option titles, joined by spaces.
    // With all of them missing each part shows as its key, which makes that order visible.
    EXPECT_EQ(settingsSearchText("settings.panel.layout", Locale("en"), sparse),
              "settings.panel.layout settings.search.keywords.panel.layout settings.panel.layout.shelf "
              "settings.panel.layout.palette");
}

} // namespace
} // namespace tavlo::settingsui
