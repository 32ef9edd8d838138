// The paste keystroke by the class of the window in front, as WM_CLASS or the Wayland app id names it.
#include "TavloSystem/PasteKeystroke.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(PasteKeystrokeTest, TerminalEmulatorsGetShiftInsertAndEverythingElseCtrlV)
{
    constexpr PasteKeystroke terminal = PasteKeystroke::shiftInsert;
    constexpr PasteKeystroke other = PasteKeystroke::controlV;
    const struct {
        std::optional<WindowClass> windowClass;
        PasteKeystroke expected;
    } cases[] = {
        {WindowClass{"xterm", "XTerm"}, terminal},
        {WindowClass{"xterm", "UXTerm"}, terminal},
        {WindowClass{"urxvt", "URxvt"}, terminal},
        {WindowClass{"gnome-terminal-server", "Gnome-terminal"}, terminal},
        {WindowClass{"konsole", "konsole"}, terminal},
        {WindowClass{"xfce4-terminal", "Xfce4-terminal"}, terminal},
        {WindowClass{"tilix", "Tilix"}, terminal},
        {WindowClass{"terminator", "Terminator"}, terminal},
        {WindowClass{"kitty", "kitty"}, terminal},
        {WindowClass{"Alacritty", "Alacritty"}, terminal},
        {WindowClass{"org.wezfurlong.wezterm", "org.wezfurlong.wezterm"}, terminal},
        {WindowClass{"st", "st-256color"}, terminal},
        {WindowClass{"foot", "foot"}, terminal},
        // On Wayland both strings are the app id.
        {WindowClass{"org.gnome.Terminal", "org.gnome.Terminal"}, terminal},
        {WindowClass{"org.kde.konsole", "org.kde.konsole"}, terminal},
        {WindowClass{"org.gnome.Console", "org.gnome.Console"}, terminal},
        {WindowClass{"com.gexperts.Tilix", "com.gexperts.Tilix"}, terminal},
        {WindowClass{"org.gnome.TextEditor", "org.gnome.TextEditor"}, other},
        // Either string is enough: a terminal started with another instance name still is one.
        {WindowClass{"my-session", "XTerm"}, terminal},
        {WindowClass{"xterm", ""}, terminal},
        // Names are matched whole, never as parts of other applications' names.
        {WindowClass{"stacer", "Stacer"}, other},
        {WindowClass{"xterm-notes", "Xterm-notes"}, other},
        {WindowClass{"gedit", "Gedit"}, other},
        {WindowClass{"Navigator", "firefox"}, other},
        {WindowClass{"code", "Code"}, other},
        {WindowClass{"", ""}, other},
        {std::nullopt, other},
    };
    for (const auto& testCase : cases) {
        const std::string name =
            testCase.windowClass ? testCase.windowClass->instance + "/" + testCase.windowClass->className : "no window";
        EXPECT_EQ(pasteKeystroke(testCase.windowClass), testCase.expected) << name;
    }
}

} // namespace
} // namespace tavlo
