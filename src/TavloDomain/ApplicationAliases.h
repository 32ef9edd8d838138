// The Linux applications that do the job of an application the product suggests or recognises by
// its design identifier (password managers, the applications with built-in paste shapes). A Linux
// application is known by its desktop-file id, else its window class, so each row lists those; the
// settings' never-save suggestion, onboarding's password managers, the curated paste shapes and the
// trusted sources of one-time codes and the paste keystroke's terminals all read this one table. A
// rule may be stored under either form, and both match.
//
// Every desktop-file id here was checked against the package that installs it: Debian's (seahorse,
// kwalletmanager, keepassxc, gnome-terminal, gnome-console, konsole, xterm, thunderbird, evolution,
// geary, kmail, kdeconnect, chatty) or the vendor's own package and Flathub (Bitwarden, 1Password,
// Enpass, Proton Pass, VS Code, Obsidian, Slack, Thunderbird). Design identifiers whose
// application has no Linux build (Dashlane, LastPass, 1Password 7, iTerm2, Xcode, Bear) have no row.
// The terminals' row adds the Wayland app ids and X11 window classes the emulators set.
// Identifiers compare exactly, case included, save through `matchesIgnoringCase`.
#pragma once

#include <span>
#include <string_view>

namespace tavlo {

struct ApplicationAlias {
    std::string_view designID;
    std::span<const std::string_view> linuxIDs; // most common packaging first
};

class ApplicationAliases {
public:
    static std::span<const ApplicationAlias> all();
    // The Linux identities of a design identifier, in table order; empty when it has none.
    static std::span<const std::string_view> linuxIDs(std::string_view designID);
    // Whether an application identifier names the design's application: the identifier itself or
    // one of its Linux identities.
    static bool matches(std::string_view designID, std::string_view application);
    // The same with letter case aside, for names the desktop spells as it likes (WM_CLASS: "XTerm").
    static bool matchesIgnoringCase(std::string_view designID, std::string_view name);

    // The row of every terminal emulator: its Linux identities are each name a terminal is known by
    // (desktop-file id, Wayland app id, X11 window instance or class).
    static constexpr std::string_view terminalDesignID = "com.apple.Terminal";
    // Whether a desktop-file id, app id or window class names a terminal emulator, letter case aside.
    static bool isTerminal(std::string_view name);
};

} // namespace tavlo
