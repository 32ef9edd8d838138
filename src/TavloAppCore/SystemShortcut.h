// The keyboard shortcuts the design's home system keeps for itself, which a binding made in this
// program should not take, and which of them a recorded combination collides with.
//
// The table keeps the design's key codes and modifier bits, as every stored combination does. Ten
// of the shortcuts are always reserved: the shortcut recorders refuse them. The other eleven are
// merely used, and the recorders only warn about them. On this desktop the modifier table maps
// control to Super, so several rows (Super+Space, Super+arrows, Super+digits) meet shortcuts that
// desktops commonly take as well; the others cost at most a refused or warned combination.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <optional>
#include <string_view>

namespace tavlo {

// The raw value of each case is its name; the cases are in the order of the table.
enum class SystemShortcut {
    spotlight, // command + Space
    inputSource, // control + Space
    nextInputSource, // control + option + Space
    emoji, // control + command + Space
    screenshot, // shift + command + 3
    screenshotArea, // shift + command + 4
    screenshotOptions, // shift + command + 5
    screenshotTouchBar, // shift + command + 6
    appSwitcher, // command + Tab, shift + command + Tab
    lockScreen, // control + command + Q
    quit, // command + Q
    hide, // command + H
    missionControl, // control + Up
    appWindows, // control + Down
    moveSpaceLeft, // control + Left
    moveSpaceRight, // control + Right
    switchToDesktop, // control + 1 ... 9
    fullScreen, // control + command + F
    lookUp, // control + command + D
    minimize, // command + M
    closeWindow, // command + W
};

template <> struct RawValues<SystemShortcut> {
    static constexpr std::array<std::string_view, 21> texts{
        "spotlight",          "inputSource",    "nextInputSource", "emoji",      "screenshot", "screenshotArea", "screenshotOptions",
        "screenshotTouchBar", "appSwitcher",    "lockScreen",      "quit",       "hide",       "missionControl", "appWindows",
        "moveSpaceLeft",      "moveSpaceRight", "switchToDesktop", "fullScreen", "lookUp",     "minimize",       "closeWindow",
    };
};

// The first ten cases, which the system handles before any program could see them.
bool isAlwaysReserved(SystemShortcut shortcut);

// The shortcut the combination collides with: its key code and exactly its modifier mask (any
// further modifier matches nothing).
std::optional<SystemShortcut> matchingSystemShortcut(const KeyCombo& combo);

} // namespace tavlo
