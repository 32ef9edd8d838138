/*
 * Checks the logic behind the shortcut lists without a window: which commands pass a filter, what
 * the rows of global hotkeys show, how single items are sorted and how delays convert. Filters and
 * titles are folded alike before they are compared. Changes to hotkeys go to preferences held in
 * memory and are reported through a callback in the actions, which the tests count.
 */
#include "Platform/Concurrency/Duration.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/ShortcutLists.h"

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

using Case = HotkeyAction::Case;
using Kind = HotkeyTitles::ItemKind;

const Locale listLocale{"en_US"};

// The modifiers are bits joined with |. For example 2304 is 2048 + 256, shown further down as
// Ctrl+Alt.
KeyCombo listChord(std::uint32_t keyCode, std::uint32_t modifiers)
{
    return KeyCombo{keyCode, KeyCombo::Modifiers(modifiers)};
}

TEST(ShortcutLists, TheCommandFilterFoldsAndNeedsEveryWord)
{
    constexpr auto cases = allCases<CommandID>();
    const std::vector<CommandID> all(cases.begin(), cases.end());
    struct Row {
        std::string filter;
        std::vector<CommandID> commands;
    };
    // A filter without words lets all commands through in their declared order. Otherwise each
    // word must be in the title: "plain" finds a command, but "plain  pin" does not.
    const std::vector<Row> rows{
        {"", all},
        {"   ", all},
        {"PLAIN", {CommandID::pastePlain}},
        {"ｐｌａｉｎ", {CommandID::pastePlain}},
        {"text plain", {CommandID::pastePlain}},
        {"plain  pin", {}},
        {"filter", {CommandID::nextFilter, CommandID::previousFilter}},
        {"pastePlain", {}}, // the case name is not searched
        {"zzz", {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(filteredCommands(row.filter, listLocale), row.commands) << row.filter;
    // Turkish i's fold to the plain letter in filter and title alike.
    EXPECT_EQ(filteredCommands("İ", listLocale), filteredCommands("i", listLocale));
    EXPECT_EQ(filteredCommands("ı", listLocale), filteredCommands("i", listLocale));
    // The filter is folded beforehand and the title inside the call, so one set of words can serve
    // many titles.
    EXPECT_TRUE(passesTitleFilter("Café", titleFilterWords("CAFE")));
}

TEST(ShortcutLists, SecondLinesAndSearchKeysOfTheGlobalRows)
{
    const HotkeyAction toggle{Case::togglePanel};
    // The note of this row depends on the current combination: it goes when 2048 is added to the
    // modifiers or when nothing is bound. The two rows below have a note even without a binding.
    EXPECT_EQ(hotkeyNoteKey(toggle, listChord(9, 768)), "settings.hotkey.togglePanel.note");
    EXPECT_EQ(hotkeyNoteKey(toggle, listChord(9, 768 | 2048)), std::nullopt);
    EXPECT_EQ(hotkeyNoteKey(toggle, std::nullopt), std::nullopt);
    EXPECT_EQ(hotkeyNoteKey(HotkeyAction(Case::backInQueue), std::nullopt), "settings.hotkey.pasteNextInQueue.note");
    EXPECT_EQ(hotkeyNoteKey(HotkeyAction(Case::openPalette), std::nullopt), "settings.hotkey.openShelf.note");
    EXPECT_EQ(hotkeyNoteKey(HotkeyAction(Case::openHistory), std::nullopt), std::nullopt);

    // A set drops duplicates, so equal sizes mean that no two actions share an anchor. The recent
    // slots need their number in the key for that.
    std::set<std::string> keys;
    for (const HotkeyAction& action : HotkeyTitles::globalActions())
        keys.insert(hotkeyAnchorKey(action));
    EXPECT_EQ(keys.size(), HotkeyTitles::globalActions().size());
    EXPECT_TRUE(keys.contains("settings.hotkey.pasteRecent(3)"));
    EXPECT_TRUE(keys.contains("settings.hotkey.pasteRecent(10)"));
    EXPECT_TRUE(keys.contains("settings.hotkey.togglePanel"));
}

TEST(ShortcutLists, PassThroughTitleNamesThePanelShortcut)
{
    EXPECT_EQ(passThroughTitle(std::nullopt, listLocale), "Pass-through applications");
    EXPECT_EQ(passThroughTitle(listChord(9, 2304), listLocale), "Applications that receive Ctrl+Alt+V themselves");
}

TEST(ShortcutLists, GlobalHotkeyWritesAndRestoringTheDefaults)
{
    const auto preferences = Preferences::inMemory();
    int told = 0;
    SettingsActions actions;
    actions.hotkeysDidChange = [&told] { ++told; };
    const HotkeyAction toggle{Case::togglePanel};
    setGlobalHotkey(*preferences, actions, HotkeyAction::pasteRecent(2), listChord(19, 4096 | 2048));
    // Passing nullopt removes the binding, and a removal is reported like any other write, hence
    // two calls.
    setGlobalHotkey(*preferences, actions, toggle, std::nullopt);
    EXPECT_FALSE(preferences->globalHotkeys.get().contains(toggle)); // no empty entry is kept
    EXPECT_EQ(told, 2);

    // Departs from the defaults both ways, with one binding added and one removed. Merging the
    // defaults back in would restore paste but leave split behind, so the whole map has to be
    // replaced.
    CommandBindings commands = preferences->commandBindings.get();
    commands[CommandID::split] = listChord(1, 256);
    commands.erase(CommandID::paste);
    preferences->commandBindings.set(commands);
    preferences->peekTileCount.set(6);
    restoreShortcutDefaults(*preferences, actions);
    // A fresh instance in memory supplies the defaults to compare with. Restoring leaves the tile
    // count at 6, as it is no shortcut, and reports once for both tables together.
    EXPECT_EQ(preferences->globalHotkeys.get(), Preferences::inMemory()->globalHotkeys.get());
    EXPECT_EQ(preferences->globalHotkeys.get().size(), 5u);
    EXPECT_EQ(preferences->commandBindings.get(), defaultCommandBindings());
    EXPECT_FALSE(preferences->commandBindings.get().contains(CommandID::split));
    EXPECT_EQ(preferences->peekTileCount.get(), 6);
    EXPECT_EQ(told, 3);
}

TEST(ShortcutLists, PerItemRowsByKindInFileBrowserOrder)
{
    const PinboardID board2{UUID::random()}, board9{UUID::random()}, board10{UUID::random()};
    const HotkeyAction transform = HotkeyAction::runTransform(TransformID{"case:upper"});
    // An unordered map has no order to rely on, so the order of the rows must come from
    // perItemRows.
    const std::unordered_map<HotkeyAction, KeyCombo> bindings{
        {HotkeyAction::openPinboard(board10), listChord(1, 2304)},
        {HotkeyAction::openPinboard(board2), listChord(2, 2304)},
        {HotkeyAction::openPinboard(board9), listChord(3, 2304)},
        {transform, listChord(4, 2304)},
        {HotkeyAction::pasteRecent(1), listChord(5, 2304)},
        {HotkeyAction(Case::togglePanel), listChord(9, 768)},
        {HotkeyAction::pasteSnippet(SnippetID(UUID::random())), listChord(6, 2304)},
    };
    const auto title = [&](const HotkeyAction& action) -> std::string {
        if (action == HotkeyAction::openPinboard(board2))
            return "Board 2";
        if (action == HotkeyAction::openPinboard(board9))
            return "Board 9";
        if (action == HotkeyAction::openPinboard(board10))
            return "board 10";
        return std::string(HotkeyAction::caseName(action.actionCase()));
    };
    const auto titles = [&](Kind kind) {
        std::vector<std::string> shown;
        for (const PerItemRow& row : perItemRows(bindings, kind, title, listLocale))
            shown.push_back(row.title);
        return shown;
    };
    // Digits compare as numbers and case is ignored. Letter by letter without case, "board 10"
    // would come first, since 1 sorts before 2.
    EXPECT_EQ(titles(Kind::pinboards), (std::vector<std::string>{"Board 2", "Board 9", "board 10"}));
    EXPECT_EQ(titles(Kind::transforms), (std::vector<std::string>{"runTransform"}));
    EXPECT_EQ(titles(Kind::clips), (std::vector<std::string>{}));
    const std::vector<std::string> all = titles(Kind::all);
    EXPECT_EQ(all.size(), 6u); // never the panel's own global hotkey
    EXPECT_NE(std::ranges::find(all, "pasteRecent"), all.end());
    // A recent slot shows up under all but under none of these five kinds, so all is more than
    // their sum.
    for (Kind kind : {Kind::clips, Kind::snippets, Kind::pinboards, Kind::chains, Kind::transforms})
        EXPECT_EQ(std::ranges::count(titles(kind), "pasteRecent"), 0);
}

TEST(ShortcutLists, DelayInMilliseconds)
{
    EXPECT_EQ(delayMilliseconds(Duration::milliseconds(200)), 200);
    // A stored 205 is not rounded to a coarser step. From the slider, fractions round to whole
    // milliseconds: 254.5 gives 255, where cutting it off would give 254.
    EXPECT_EQ(delayMilliseconds(Duration::milliseconds(205)), 205);
    EXPECT_EQ(delayForSlider(254.5), Duration::milliseconds(255));
    EXPECT_EQ(alternateCombo(CommandID::nextFilter), listChord(124, 2304));
    EXPECT_EQ(alternateCombo(CommandID::previousFilter), listChord(123, 2304));
    EXPECT_EQ(alternateCombo(CommandID::copy), std::nullopt);
}

} // namespace
} // namespace tavlo::settingsui
