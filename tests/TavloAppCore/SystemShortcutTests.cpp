// Which shortcut of the desktop a recorded combination collides with, and which are refused.
#include "TavloAppCore/SystemShortcut.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Each constant is a different power of two, so a sum in the table sets exactly the bits that are
// meant: alt + shift is 2048 + 512 = 2560, the same as alt | shift. That holds as long as no
// constant is added twice in one row.
constexpr std::uint32_t ctrl = 256, shift = 512, alt = 2048, super = 4096;

TEST(SystemShortcutTest, ACombinationMatchesOnlyWithItsExactModifiers)
{
    struct Case {
        const char* shown;
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        std::optional<SystemShortcut> shortcut;
    };
    // Rows that share a key code show that the modifiers decide. Key 48 gives windowSwitcher with
    // 2048 or 2560, applicationSwitcher with 4096, and no match with 256. Extra modifiers are not
    // ignored either: key 105 matches with alt alone but not with alt + shift. The last row takes
    // the lockScreen combination and adds bit 0x10000, which none of the four constants uses, and
    // that bit alone must prevent the match.
    const std::vector<Case> cases{
        {"Alt+Tab", 48, alt, SystemShortcut::windowSwitcher},
        {"Alt+Shift+Tab", 48, alt + shift, SystemShortcut::windowSwitcher},
        {"Ctrl+Tab, an application's tab switch", 48, ctrl, std::nullopt},
        {"Super+Tab", 48, super, SystemShortcut::applicationSwitcher},
        {"Alt+F4", 118, alt, SystemShortcut::closeWindow},
        {"Ctrl+F4", 118, ctrl, SystemShortcut::switchWorkspace},
        {"Super+L", 37, super, SystemShortcut::lockScreen},
        {"Ctrl+Alt+L", 37, ctrl + alt, SystemShortcut::lockScreen},
        {"Print", 105, 0, SystemShortcut::screenshot},
        {"Alt+Print", 105, alt, SystemShortcut::screenshot},
        {"Super+Shift+Print", 105, super + shift, SystemShortcut::screenshot},
        {"Alt+Shift+Print", 105, alt + shift, std::nullopt},
        {"Ctrl+Alt+Delete", 117, ctrl + alt, SystemShortcut::logOut},
        {"Ctrl+Alt+T", 17, ctrl + alt, SystemShortcut::terminal},
        {"Ctrl+Alt+F1", 122, ctrl + alt, SystemShortcut::textConsole},
        {"Ctrl+Alt+F12", 111, ctrl + alt, SystemShortcut::textConsole},
        {"Super alone", 59, 0, SystemShortcut::overview},
        {"Super+Space", 49, super, SystemShortcut::inputSource},
        {"Super+Shift+Space", 49, super + shift, SystemShortcut::inputSource},
        {"Alt+Space", 49, alt, SystemShortcut::windowMenu},
        {"Ctrl+Space, an editor's completion", 49, ctrl, std::nullopt},
        {"Alt+F2", 120, alt, SystemShortcut::runCommand},
        {"Alt+`", 50, alt, SystemShortcut::applicationSwitcher},
        {"Super+←", 123, super, SystemShortcut::tileWindow},
        {"Ctrl+Alt+→", 124, ctrl + alt, SystemShortcut::switchWorkspace},
        {"Super+Page Down", 121, super, SystemShortcut::switchWorkspace},
        {"Super+Shift+Page Up", 116, super + shift, SystemShortcut::moveToWorkspace},
        {"Super+1", 18, super, SystemShortcut::openDockItem},
        {"Super+0", 29, super, std::nullopt},
        {"Super+V", 9, super, SystemShortcut::notifications},
        {"Ctrl+Shift+3", 20, ctrl + shift, std::nullopt},
        {"Ctrl+Shift+4", 21, ctrl + shift, std::nullopt},
        {"Ctrl+Q", 12, ctrl, std::nullopt},
        {"Ctrl+W", 13, ctrl, std::nullopt},
        {"Super+Ctrl+Q", 12, super + ctrl, std::nullopt},
        {"Ctrl+Alt+V, Tavlo's panel", 9, ctrl + alt, std::nullopt},
        {"Super+L with a bit of no modifier", 37, super | 0x10000, std::nullopt},
    };
    // The trace puts the row's readable text into a failure message, which would otherwise show
    // little more than the loop's expectation. The text takes no part in the matching.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.shown);
        EXPECT_EQ(matchingSystemShortcut(KeyCombo{each.keyCode, KeyCombo::Modifiers(each.modifiers)}), each.shortcut);
    }
}

TEST(SystemShortcutTest, WhatEveryDesktopTakesFirstIsAlwaysReservedAndRawValuesAreTheCaseNames)
{
    // Filled in the order of allCases, so the comparison below also depends on the order of the
    // cases.
    std::vector<SystemShortcut> reserved;
    for (const SystemShortcut shortcut : allCases<SystemShortcut>()) {
        SCOPED_TRACE(rawValue(shortcut));
        // Names and cases must convert both ways without loss. Two cases with the same raw value
        // would fail here for at least one of them.
        EXPECT_EQ(fromRawValue<SystemShortcut>(rawValue(shortcut)), shortcut);
        if (isAlwaysReserved(shortcut))
            reserved.push_back(shortcut);
    }
    // Cases the first table can match but this list leaves out, such as tileWindow and
    // openDockItem, must answer false to isAlwaysReserved. A newly reserved case has to be
    // inserted here at its allCases position.
    const std::vector<SystemShortcut> expected{
        SystemShortcut::windowSwitcher, SystemShortcut::closeWindow, SystemShortcut::lockScreen,  SystemShortcut::screenshot,
        SystemShortcut::logOut,         SystemShortcut::terminal,    SystemShortcut::textConsole, SystemShortcut::overview,
        SystemShortcut::inputSource,    SystemShortcut::runCommand,  SystemShortcut::windowMenu,
    };
    EXPECT_EQ(reserved, expected);
    // The lookup is case-sensitive: a capital first letter is enough to find nothing.
    EXPECT_EQ(fromRawValue<SystemShortcut>("WindowSwitcher"), std::nullopt);
}

} // namespace
} // namespace tavlo
