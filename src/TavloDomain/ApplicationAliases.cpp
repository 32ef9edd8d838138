#include "TavloDomain/ApplicationAliases.h"

#include "Platform/Text/ASCIIBytes.h"

#include <algorithm>
#include <array>

namespace tavlo {

namespace {

using namespace std::string_view_literals;

constexpr std::array desktopKeyrings{"org.gnome.seahorse.Application"sv, "org.kde.kwalletmanager5"sv};
constexpr std::array keePassXC{"org.keepassxc.KeePassXC"sv};
constexpr std::array bitwarden{"bitwarden"sv, "com.bitwarden.desktop"sv};
constexpr std::array onePassword{"1password"sv};
constexpr std::array enpass{"enpass"sv};
constexpr std::array protonPass{"proton-pass"sv};
// Every terminal emulator, by each name it is known by: desktop-file id, Wayland app id, and the
// instance and class of its X11 window (terminals are told by either), desktop-file ids first.
// "xterm" is the window class: Debian's desktop file for it is named differently.
// Laid out by hand: one application to a line, each with its comment.
// clang-format off
constexpr std::array terminals{
    "org.gnome.Terminal"sv, "gnome-terminal"sv, "gnome-terminal-server"sv, // GNOME Terminal
    "org.gnome.Console"sv, "kgx"sv, // GNOME Console
    "org.gnome.Ptyxis"sv, "ptyxis"sv, // Ptyxis
    "org.kde.konsole"sv, "konsole"sv, "org.kde.yakuake"sv, "yakuake"sv, // KDE
    "xfce4-terminal"sv, "org.xfce.terminal"sv, // Xfce Terminal
    "com.gexperts.Tilix"sv, "tilix"sv, // Tilix
    "terminator"sv, "kitty"sv, "Alacritty"sv, "foot"sv, "footclient"sv,
    "org.wezfurlong.wezterm"sv, "wezterm"sv, // WezTerm
    "com.mitchellh.ghostty"sv, "ghostty"sv, // Ghostty
    "com.raggesilver.BlackBox"sv, // Black Box
    "lxterminal"sv, "mate-terminal"sv, "qterminal"sv, "sakura"sv, "terminology"sv, "guake"sv, "tilda"sv, "roxterm"sv,
    "deepin-terminal"sv, "cool-retro-term"sv, "contour"sv, "termite"sv, "eterm"sv, "aterm"sv,
    "st"sv, "st-256color"sv, // st
    "urxvt"sv, "rxvt"sv, "urxvt-256color"sv, "rxvt-unicode"sv, // rxvt and URxvt
    "uxterm"sv, "debian-xterm"sv, "xterm"sv, // xterm
};
// clang-format on
constexpr std::array visualStudioCode{"code"sv, "com.visualstudio.code"sv};
constexpr std::array obsidian{"obsidian"sv, "md.obsidian.Obsidian"sv};
constexpr std::array slack{"slack"sv, "com.slack.Slack"sv};
// Debian's Thunderbird names its desktop file after the program; Flathub's carries the vendor's id.
constexpr std::array mail{"thunderbird"sv,         "org.mozilla.Thunderbird"sv, "net.thunderbird.Thunderbird"sv,
                          "org.gnome.Evolution"sv, "org.gnome.Geary"sv,         "org.kde.kmail2"sv};
// Text messages reach this desktop from a phone (KDE Connect) or a modem (Chatty).
constexpr std::array messages{"org.kde.kdeconnect.sms"sv, "sm.puri.Chatty"sv};

constexpr std::array<ApplicationAlias, 13> table{{
    {"com.apple.Passwords", desktopKeyrings},
    {"com.apple.keychainaccess", desktopKeyrings},
    {"org.keepassxc.keepassxc", keePassXC},
    {"com.bitwarden.desktop", bitwarden},
    {"com.1password.1password", onePassword},
    {"in.sinew.Enpass-Desktop", enpass},
    {"me.proton.pass.electron", protonPass},
    {ApplicationAliases::terminalDesignID, terminals},
    {"com.microsoft.VSCode", visualStudioCode},
    {"md.obsidian", obsidian},
    {"com.tinyspeck.slackmacgap", slack},
    {"com.apple.mail", mail},
    {"com.apple.MobileSMS", messages},
}};

} // namespace

std::span<const ApplicationAlias> ApplicationAliases::all()
{
    return table;
}

std::span<const std::string_view> ApplicationAliases::linuxIDs(std::string_view designID)
{
    const auto row = std::ranges::find(table, designID, &ApplicationAlias::designID);
    return row == table.end() ? std::span<const std::string_view>{} : row->linuxIDs;
}

bool ApplicationAliases::matches(std::string_view designID, std::string_view application)
{
    const std::span<const std::string_view> aliases = linuxIDs(designID);
    return application == designID || std::ranges::find(aliases, application) != aliases.end();
}

bool ApplicationAliases::matchesIgnoringCase(std::string_view designID, std::string_view name)
{
    const std::string lower = ASCIIBytes::lowercased(name);
    const auto sameName = [&lower](std::string_view candidate) { return ASCIIBytes::lowercased(candidate) == lower; };
    return sameName(designID) || std::ranges::any_of(linuxIDs(designID), sameName);
}

bool ApplicationAliases::isTerminal(std::string_view name)
{
    return !name.empty() && matchesIgnoringCase(terminalDesignID, name);
}

} // namespace tavlo
