// The panel's shortcut table is the one place a fixed key is written: a changed default moves the
// key the key map reads, the key on the shortcut sheet and the keycap together, and every chord of
// the table reaches its command.
#include "TavloPanelUI/Keys/PanelShortcuts.h"

#include "Platform/Text/Locale.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloPanelUI/Keys/PanelKeyChords.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/Overlays/ShortcutSheet.h"
#include "TavloPanelUI/PanelKeyPresses.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using namespace tavlo::testing;
using Keys = std::vector<std::string>;

// What the three readers of the table make of one shortcut.
struct ShortcutReading {
    std::optional<PanelCommand> atNewKey;
    std::optional<PanelCommand> atOldKey;
    std::optional<std::string> keycap;
    Keys sheetKeys;
};

ShortcutReading readingOf(const PanelShortcutTable& table, PanelShortcut::Text title, const PanelCommand& command,
                          const PanelKeyPress& oldKey, const PanelKeyPress& newKey)
{
    const PanelKeyMap map(defaultCommandBindings(), QuickPasteModifier::command, std::make_shared<const PanelShortcutTable>(table));
    const PanelKeyChords chords(map);
    const Locale locale("en_US");
    ShortcutReading reading;
    reading.atNewKey = map.command(chords.read(newKey), PanelKeyChords::widestContext);
    reading.atOldKey = map.command(chords.read(oldKey), PanelKeyChords::widestContext);
    reading.keycap = PanelKeycaps(map, [](const KeyCombo& combo) { return KeyComboText::string(combo); }).command(command);
    const std::vector<ShortcutSheet::Row> rows = ShortcutSheet::fixedRows(
        map, [](const KeyCombo& combo) { return KeyComboText::string(combo); }, false, locale);
    const auto row = std::ranges::find(rows, title(locale), &ShortcutSheet::Row::title);
    if (row != rows.end())
        reading.sheetKeys = row->keys;
    return reading;
}

TEST(PanelShortcutsTest, AChangedDefaultMovesTheKeyItsSheetRowAndItsKeycap)
{
    namespace P = PanelUIStrings;
    struct Case {
        PanelShortcut::Text title;
        PanelCommand command;
        PanelKeyPress oldKey;
        PanelKeyPress newKey;
        std::string oldText;
        std::string newText;
    };
    const std::vector<Case> cases{
        {P::cmdInfo, PanelCommand::Case::info, pressed(Key::characterKey("i"), ctrlKey), pressed(Key::characterKey("j"), ctrlKey), "Ctrl+I",
         "Ctrl+J"},
        {P::cmdSearchEverywhere, PanelCommand::Case::searchEverywhere, pressed(Key(KeyCase::returnKey), ctrlKey),
         pressed(Key(KeyCase::returnKey), ctrlKey | shiftKey), "Ctrl+Enter", "Ctrl+Shift+Enter"},
        // A Super chord is pressed with Ctrl where Ctrl is free, and its caps say so.
        {P::cmdNote, PanelCommand::Case::note, pressed(Key::characterKey("n"), ctrlKey | altKey), pressed(Key::characterKey("h"), superKey),
         "Ctrl+Alt+N", "Ctrl+H"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.newText);
        PanelShortcutTable changed = *PanelShortcuts::builtIn();
        const auto row = std::ranges::find_if(changed, [&](const PanelShortcut& shortcut) { return shortcut.title == testCase.title; });
        ASSERT_NE(row, changed.end());
        ASSERT_EQ(row->keys.size(), 1U);
        row->keys.front().key = testCase.newKey.key;
        row->keys.front().modifiers = testCase.newKey.modifiers;

        const ShortcutReading before =
            readingOf(*PanelShortcuts::builtIn(), testCase.title, testCase.command, testCase.oldKey, testCase.newKey);
        EXPECT_EQ(before.atOldKey, testCase.command);
        EXPECT_NE(before.atNewKey, testCase.command);
        EXPECT_EQ(before.keycap, testCase.oldText);
        EXPECT_EQ(before.sheetKeys, Keys{testCase.oldText});

        const ShortcutReading after = readingOf(changed, testCase.title, testCase.command, testCase.oldKey, testCase.newKey);
        EXPECT_EQ(after.atNewKey, testCase.command);
        EXPECT_NE(after.atOldKey, testCase.command);
        EXPECT_EQ(after.keycap, testCase.newText);
        EXPECT_EQ(after.sheetKeys, Keys{testCase.newText});
    }
}

// A chord written twice, or under a default binding or a guard of the query field, would never
// perform its row's command.
TEST(PanelShortcutsTest, EveryChordOfTheTableIsReadAsItsCommand)
{
    const PanelKeyMap map;
    std::vector<PanelKeyPress> seen;
    for (const PanelShortcut& shortcut : *PanelShortcuts::builtIn()) {
        for (const PanelShortcutKey& key : shortcut.keys) {
            if (key.kind != PanelShortcutKey::Kind::chord || !key.command)
                continue;
            const PanelKeyPress press = pressed(key.key, key.modifiers);
            SCOPED_TRACE(PanelKeyChords::keyName(key.key) + " with modifiers " + std::to_string(key.modifiers.raw()));
            EXPECT_EQ(std::ranges::count(seen, press), 0);
            seen.push_back(press);
            EXPECT_EQ(map.command(press, PanelKeyChords::widestContext), key.command);
        }
    }
    EXPECT_GE(seen.size(), 40U);
}

} // namespace
} // namespace tavlo
