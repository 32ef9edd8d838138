#include "TavloSystem/PasteKeystroke.h"

#include "Platform/Text/ASCIIBytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace tavlo {

namespace {

// The WM_CLASS strings of terminal emulators, lower-cased. Each emulator is listed by every string
// it is known to set, instance or class, so that either one is enough.
constexpr auto terminalWindowClasses = std::to_array<std::string_view>({
    "xterm",
    "uxterm", // xterm
    "urxvt",
    "rxvt",
    "urxvt-256color",
    "rxvt-unicode", // rxvt and URxvt
    "gnome-terminal",
    "gnome-terminal-server", // GNOME Terminal
    "kgx",
    "org.gnome.console", // GNOME Console
    "org.gnome.ptyxis",
    "ptyxis", // Ptyxis
    "konsole",
    "yakuake", // KDE
    "xfce4-terminal", // Xfce Terminal
    "tilix",
    "com.gexperts.tilix", // Tilix
    "terminator", // Terminator
    "kitty", // kitty
    "alacritty", // Alacritty
    "org.wezfurlong.wezterm",
    "wezterm", // WezTerm
    "st",
    "st-256color", // st
    "lxterminal",
    "mate-terminal",
    "qterminal",
    "sakura", // other desktops' terminals
    "terminology",
    "foot",
    "footclient",
    "guake",
    "tilda",
    "roxterm",
    "deepin-terminal",
    "cool-retro-term",
    "eterm",
    "aterm",
    "termite",
    "contour",
    "com.mitchellh.ghostty",
    "ghostty",
    "com.raggesilver.blackbox",
});

bool namesTerminal(std::string_view name)
{
    const std::string lower = ASCIIBytes::lowercased(name);
    return std::find(terminalWindowClasses.begin(), terminalWindowClasses.end(), lower) != terminalWindowClasses.end();
}

// The design's virtual key codes of the Insert position (the Help key of its keyboards) and of V.
constexpr std::uint32_t insertKey = 0x72;
constexpr std::uint32_t vKey = 0x09;

} // namespace

bool isTerminalEmulator(const std::optional<WindowClass>& windowClass)
{
    return windowClass && (namesTerminal(windowClass->instance) || namesTerminal(windowClass->className));
}

PasteKeystroke pasteKeystroke(const std::optional<WindowClass>& windowClass)
{
    return isTerminalEmulator(windowClass) ? PasteKeystroke::shiftInsert : PasteKeystroke::controlV;
}

std::vector<KeyCombo> terminalPasteKeys(std::uint32_t vKeyCode)
{
    return {shiftInsertCombo(), KeyCombo{.keyCode = vKeyCode, .modifiers = {KeyCombo::Modifiers::command, KeyCombo::Modifiers::shift}}};
}

KeyCombo shiftInsertCombo()
{
    return KeyCombo{.keyCode = insertKey, .modifiers = KeyCombo::Modifiers::shift};
}

KeyCombo pasteCombo(PasteKeystroke keystroke)
{
    return keystroke == PasteKeystroke::shiftInsert ? shiftInsertCombo()
                                                    : KeyCombo{.keyCode = vKey, .modifiers = KeyCombo::Modifiers::command};
}

} // namespace tavlo
