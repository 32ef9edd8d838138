// The keyboard shortcuts Linux desktops keep for themselves, which a binding made in this program
// should not take, and which of them a recorded combination collides with.
//
// One table for the desktops Tavlo meets: GNOME (mutter, gnome-shell and the settings daemon's
// media keys), KDE Plasma (KWin, ksmserver, Spectacle, KRunner), Xfce (xfwm4 and
// xfce4-keyboard-shortcuts), openbox's default key bindings, and the X server itself (console
// switching). The modifiers are the design's bits as XkbKeyCodes lays them: command = Ctrl,
// option = Alt, shift = Shift, control = Super. Print stands at the position of the design's F13,
// where extended keyboards carry it.
//
// A shortcut that nearly every desktop takes before any window sees it is always reserved: the
// recorders refuse it. One that only some desktops take is merely used: the recorders warn about
// it for a global shortcut and ignore it for a panel command. The desktop's own list of bindings
// (read where it publishes one, see DesktopKeyBindings) and the live grab check stand beside this
// table; the table names what a fresh desktop does, so its texts say what the combination does.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <optional>
#include <string_view>

namespace tavlo {

// The raw value of each case is its name; the cases are in the order of the table, the always
// reserved ones first.
enum class SystemShortcut {
    windowSwitcher, // Alt+Tab, Alt+Shift+Tab
    closeWindow, // Alt+F4
    lockScreen, // Super+L, Ctrl+Alt+L
    screenshot, // Print with none, Shift, Alt, Ctrl, Ctrl+Shift, Ctrl+Alt, Super or Super+Shift
    logOut, // Ctrl+Alt+Delete
    terminal, // Ctrl+Alt+T
    textConsole, // Ctrl+Alt+F1 ... F12
    overview, // Super alone
    inputSource, // Super+Space, Super+Shift+Space
    runCommand, // Alt+F2
    windowMenu, // Alt+Space
    applicationMenu, // Alt+F1
    applicationSwitcher, // Super+Tab, Super+Shift+Tab, Alt+`, Alt+Shift+`
    cycleWindows, // Alt+Esc
    moveResizeWindow, // Alt+F7, Alt+F8, Alt+F10
    tileWindow, // Super+arrows
    minimizeWindow, // Super+H
    showDesktop, // Super+D, Ctrl+Alt+D
    switchWorkspace, // Super+Page Up/Down, Ctrl+Alt+arrows, Ctrl+F1 ... F12
    moveToWorkspace, // Super+Shift+Page Up/Down, Ctrl+Alt+Shift+arrows, Alt+Shift+arrows
    openDockItem, // Super+1 ... 9
    showApplications, // Super+A, Super+S
    notifications, // Super+V, Super+M
    displays, // Super+P
    homeFolder, // Super+E
};

template <> struct RawValues<SystemShortcut> {
    static constexpr std::array<std::string_view, 25> texts{
        "windowSwitcher",      "closeWindow",     "lockScreen",       "screenshot",       "logOut",         "terminal",
        "textConsole",         "overview",        "inputSource",      "runCommand",       "windowMenu",     "applicationMenu",
        "applicationSwitcher", "cycleWindows",    "moveResizeWindow", "tileWindow",       "minimizeWindow", "showDesktop",
        "switchWorkspace",     "moveToWorkspace", "openDockItem",     "showApplications", "notifications",  "displays",
        "homeFolder",
    };
};

// The first eleven cases (windowSwitcher through windowMenu), which the desktop handles before
// any window could see them.
bool isAlwaysReserved(SystemShortcut shortcut);

// The shortcut the combination collides with: its key code and exactly its modifier mask (any
// further modifier matches nothing).
std::optional<SystemShortcut> matchingSystemShortcut(const KeyCombo& combo);

} // namespace tavlo
