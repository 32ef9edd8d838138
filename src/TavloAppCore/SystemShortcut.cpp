// The rows of the reserved shortcuts. Beside each, the desktops that take the combination in
// their default bindings (GNOME 43-46, KDE Plasma 5.27-6, Xfce 4.18, openbox 3.6's rc.xml).
#include "TavloAppCore/SystemShortcut.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace tavlo {
namespace {

// The design's virtual key codes (ANSI layout; XkbKeyCodes gives their Linux keys).
namespace Key {
constexpr std::uint32_t a = 0, s = 1, d = 2, h = 4, e = 14, t = 17, p = 35, l = 37, v = 9, m = 46;
constexpr std::uint32_t tab = 48, space = 49, grave = 50, escape = 53, leftSuper = 59, rightSuper = 62;
constexpr std::uint32_t print = 105, forwardDelete = 117, pageUp = 116, pageDown = 121;
constexpr std::uint32_t left = 123, right = 124, down = 125, up = 126;
constexpr std::uint32_t f1 = 122, f2 = 120, f3 = 99, f4 = 118, f5 = 96, f6 = 97, f7 = 98, f8 = 100, f9 = 101, f10 = 109, f11 = 103,
                        f12 = 111;
constexpr std::uint32_t one = 18, two = 19, three = 20, four = 21, six = 22, five = 23, nine = 25, seven = 26, eight = 28;
} // namespace Key

constexpr std::uint32_t none = 0, ctrl = 256, shift = 512, alt = 2048, super = 4096;

struct Row {
    SystemShortcut shortcut;
    std::initializer_list<std::uint32_t> keyCodes;
    std::initializer_list<std::uint32_t> masks;
};

constexpr std::initializer_list<std::uint32_t> functionKeys{Key::f1, Key::f2, Key::f3, Key::f4,  Key::f5,  Key::f6,
                                                            Key::f7, Key::f8, Key::f9, Key::f10, Key::f11, Key::f12};
constexpr std::initializer_list<std::uint32_t> arrows{Key::left, Key::right, Key::up, Key::down};

// In the order of the cases; a case may take several rows.
constexpr Row rows[] = {
    // GNOME switch-applications, KDE Walk Through Windows, Xfce cycle_windows, openbox NextWindow.
    {SystemShortcut::windowSwitcher, {Key::tab}, {alt, alt + shift}},
    // GNOME close, KDE Window Close, Xfce close_window, openbox Close.
    {SystemShortcut::closeWindow, {Key::f4}, {alt}},
    // GNOME and KDE Super+L; KDE and Xfce Ctrl+Alt+L.
    {SystemShortcut::lockScreen, {Key::l}, {super, ctrl + alt}},
    // GNOME's screenshot keys (shell and settings daemon), KDE Spectacle, Xfce screenshooter.
    {SystemShortcut::screenshot, {Key::print}, {none, shift, alt, ctrl, ctrl + shift, ctrl + alt, super, super + shift}},
    // GNOME, KDE and Xfce log-out dialogs.
    {SystemShortcut::logOut, {Key::forwardDelete}, {ctrl + alt}},
    // GNOME media key "terminal", KDE Konsole, Xfce TerminalEmulator.
    {SystemShortcut::terminal, {Key::t}, {ctrl + alt}},
    // The X server's console switch (xkeyboard-config), logind's on Wayland.
    {SystemShortcut::textConsole, functionKeys, {ctrl + alt}},
    // GNOME's overlay key, KDE's application launcher, Xfce's menu where it is set.
    {SystemShortcut::overview, {Key::leftSuper, Key::rightSuper}, {none, super}},
    // GNOME switch-input-source and its backward form.
    {SystemShortcut::inputSource, {Key::space}, {super, super + shift}},
    // GNOME panel-run-dialog, KDE KRunner, Xfce application finder.
    {SystemShortcut::runCommand, {Key::f2}, {alt}},
    // GNOME activate-window-menu, openbox client-menu, KDE KRunner.
    {SystemShortcut::windowMenu, {Key::space}, {alt}},
    // KDE application launcher, Xfce applications menu.
    {SystemShortcut::applicationMenu, {Key::f1}, {alt}},
    // GNOME Super+Tab and switch-group (Alt+`).
    {SystemShortcut::applicationSwitcher, {Key::tab}, {super, super + shift}},
    {SystemShortcut::applicationSwitcher, {Key::grave}, {alt, alt + shift}},
    // GNOME cycle-windows, openbox lower and unfocus.
    {SystemShortcut::cycleWindows, {Key::escape}, {alt}},
    // GNOME begin-move, begin-resize and toggle-maximized; Xfce the same keys.
    {SystemShortcut::moveResizeWindow, {Key::f7, Key::f8, Key::f10}, {alt}},
    // GNOME and KDE tiling and maximising.
    {SystemShortcut::tileWindow, arrows, {super}},
    // GNOME minimize.
    {SystemShortcut::minimizeWindow, {Key::h}, {super}},
    // KDE and openbox Super+D, Xfce Ctrl+Alt+D.
    {SystemShortcut::showDesktop, {Key::d}, {super, ctrl + alt}},
    // GNOME Super+Page Up/Down; GNOME, Xfce and openbox Ctrl+Alt+arrows; KDE and Xfce Ctrl+F1...
    {SystemShortcut::switchWorkspace, {Key::pageUp, Key::pageDown}, {super}},
    {SystemShortcut::switchWorkspace, arrows, {ctrl + alt}},
    {SystemShortcut::switchWorkspace, functionKeys, {ctrl}},
    // GNOME Super+Shift+Page Up/Down and Ctrl+Alt+Shift+arrows, openbox Alt+Shift+arrows.
    {SystemShortcut::moveToWorkspace, {Key::pageUp, Key::pageDown}, {super + shift}},
    {SystemShortcut::moveToWorkspace, arrows, {ctrl + alt + shift, alt + shift}},
    // GNOME switch-to-application-1...9, KDE task manager entries.
    {SystemShortcut::openDockItem,
     {Key::one, Key::two, Key::three, Key::four, Key::five, Key::six, Key::seven, Key::eight, Key::nine},
     {super}},
    // GNOME toggle-application-view and toggle-overview.
    {SystemShortcut::showApplications, {Key::a, Key::s}, {super}},
    // GNOME toggle-message-tray.
    {SystemShortcut::notifications, {Key::v, Key::m}, {super}},
    // GNOME and KDE display switching.
    {SystemShortcut::displays, {Key::p}, {super}},
    // GNOME media key "home", KDE Dolphin, openbox's file manager.
    {SystemShortcut::homeFolder, {Key::e}, {super}},
};

bool holds(std::initializer_list<std::uint32_t> values, std::uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

bool isAlwaysReserved(SystemShortcut shortcut)
{
    return shortcut <= SystemShortcut::windowMenu;
}

std::optional<SystemShortcut> matchingSystemShortcut(const KeyCombo& combo)
{
    for (const Row& row : rows) {
        if (holds(row.keyCodes, combo.keyCode) && holds(row.masks, combo.modifiers.rawValue))
            return row.shortcut;
    }
    return std::nullopt;
}

} // namespace tavlo
