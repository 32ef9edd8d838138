// Which reserved system shortcut a recorded combination collides with, and which are refused.
#include "TavloAppCore/SystemShortcut.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

constexpr std::uint32_t command = 256, shift = 512, option = 2048, control = 4096;

TEST(SystemShortcutTest, ACombinationMatchesOnlyWithItsExactModifiers)
{
    struct Case {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        std::optional<SystemShortcut> shortcut;
    };
    const std::vector<Case> cases{
        {49, command, SystemShortcut::spotlight},
        {49, control, SystemShortcut::inputSource},
        {49, control + option, SystemShortcut::nextInputSource},
        {49, control + command, SystemShortcut::emoji},
        {49, option, std::nullopt},
        {49, shift + command, std::nullopt},
        {20, shift + command, SystemShortcut::screenshot},
        {21, shift + command, SystemShortcut::screenshotArea},
        {23, shift + command, SystemShortcut::screenshotOptions},
        {22, shift + command, SystemShortcut::screenshotTouchBar},
        {20, control, SystemShortcut::switchToDesktop},
        {18, control, SystemShortcut::switchToDesktop},
        {25, control, SystemShortcut::switchToDesktop},
        {29, control, std::nullopt},
        {18, control + shift, std::nullopt},
        {48, command, SystemShortcut::appSwitcher},
        {48, shift + command, SystemShortcut::appSwitcher},
        {48, control, std::nullopt},
        {12, control + command, SystemShortcut::lockScreen},
        {12, command, SystemShortcut::quit},
        {12, shift + command, std::nullopt},
        {4, command, SystemShortcut::hide},
        {123, control, SystemShortcut::moveSpaceLeft},
        {124, control, SystemShortcut::moveSpaceRight},
        {125, control, SystemShortcut::appWindows},
        {126, control, SystemShortcut::missionControl},
        {3, control + command, SystemShortcut::fullScreen},
        {2, control + command, SystemShortcut::lookUp},
        {46, command, SystemShortcut::minimize},
        {13, command, SystemShortcut::closeWindow},
        {13, command | 0x10000, std::nullopt},
        {9, option + command, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::Message() << each.keyCode << " with " << each.modifiers);
        EXPECT_EQ(matchingSystemShortcut(KeyCombo{each.keyCode, KeyCombo::Modifiers(each.modifiers)}), each.shortcut);
    }
}

TEST(SystemShortcutTest, TheFirstTenAreAlwaysReservedAndRawValuesAreTheCaseNames)
{
    int reserved = 0;
    for (const SystemShortcut shortcut : allCases<SystemShortcut>()) {
        SCOPED_TRACE(rawValue(shortcut));
        EXPECT_EQ(fromRawValue<SystemShortcut>(rawValue(shortcut)), shortcut);
        reserved += isAlwaysReserved(shortcut) ? 1 : 0;
    }
    EXPECT_EQ(reserved, 10);
    EXPECT_TRUE(isAlwaysReserved(SystemShortcut::lockScreen));
    EXPECT_FALSE(isAlwaysReserved(SystemShortcut::quit));
    EXPECT_EQ(fromRawValue<SystemShortcut>("Spotlight"), std::nullopt);
    EXPECT_EQ(allCases<SystemShortcut>().size(), 21u);
}

} // namespace
} // namespace tavlo
