#include "TavloDomain/ApplicationAliases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::testing {
namespace {

std::vector<std::string> aliasesOf(std::string_view designID)
{
    const auto ids = ApplicationAliases::linuxIDs(designID);
    return {ids.begin(), ids.end()};
}

TEST(ApplicationAliases, MapsEachDesignIdentifierToTheVerifiedLinuxIds)
{
    struct Row {
        const char* designID;
        std::vector<std::string> linuxIDs;
    };
    const std::vector<Row> rows{
        {"com.apple.Passwords", {"org.gnome.seahorse.Application", "org.kde.kwalletmanager5"}},
        {"com.apple.keychainaccess", {"org.gnome.seahorse.Application", "org.kde.kwalletmanager5"}},
        {"org.keepassxc.keepassxc", {"org.keepassxc.KeePassXC"}},
        {"com.bitwarden.desktop", {"bitwarden", "com.bitwarden.desktop"}},
        {"com.1password.1password", {"1password"}},
        {"in.sinew.Enpass-Desktop", {"enpass"}},
        {"me.proton.pass.electron", {"proton-pass"}},
        {"com.microsoft.VSCode", {"code", "com.visualstudio.code"}},
        {"md.obsidian", {"obsidian", "md.obsidian.Obsidian"}},
        {"com.tinyspeck.slackmacgap", {"slack", "com.slack.Slack"}},
        {"com.apple.mail",
         {"thunderbird", "org.mozilla.Thunderbird", "net.thunderbird.Thunderbird", "org.gnome.Evolution", "org.gnome.Geary",
          "org.kde.kmail2"}},
        {"com.apple.MobileSMS", {"org.kde.kdeconnect.sms", "sm.puri.Chatty"}},
        // No Linux build: no identities.
        {"com.dashlane.dashlanephonefinal", {}},
        {"com.lastpass.LastPass", {}},
        {"com.agilebits.onepassword7", {}},
        {"com.googlecode.iterm2", {}},
        // Identifiers compare exactly.
        {"com.apple.passwords", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.designID);
        EXPECT_EQ(aliasesOf(row.designID), row.linuxIDs);
    }
    EXPECT_EQ(ApplicationAliases::all().size(), 13u);
}

// The terminals' row serves the paste keystroke too: its desktop-file ids come first (the Settings
// row shows the first installed one), and every emulator is known by its Wayland app id as well as
// its X11 window class, letter case aside.
TEST(ApplicationAliases, KnowsTerminalsByDesktopFileAppIdAndWindowClass)
{
    const std::vector<std::string> terminals = aliasesOf(ApplicationAliases::terminalDesignID);
    ASSERT_GE(terminals.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(terminals.begin(), terminals.begin() + 3),
              (std::vector<std::string>{"org.gnome.Terminal", "gnome-terminal", "gnome-terminal-server"}));
    for (const char* name : {"org.gnome.Terminal", "org.kde.konsole", "org.gnome.Console", "org.gnome.Ptyxis", "com.gexperts.Tilix", "foot",
                             "Alacritty", "XTerm", "Gnome-terminal", "ORG.KDE.KONSOLE"}) {
        EXPECT_TRUE(ApplicationAliases::isTerminal(name)) << name;
    }
    for (const char* name : {"", "org.gnome.TextEditor", "stacer", "xterm-notes", "firefox", "code"})
        EXPECT_FALSE(ApplicationAliases::isTerminal(name)) << name;
    EXPECT_TRUE(ApplicationAliases::matches(ApplicationAliases::terminalDesignID, "org.kde.konsole"));
    EXPECT_FALSE(ApplicationAliases::matches(ApplicationAliases::terminalDesignID, "ORG.KDE.KONSOLE"));
}

TEST(ApplicationAliases, MatchesTheDesignIdentifierItselfOrOneOfItsAliases)
{
    EXPECT_TRUE(ApplicationAliases::matches("com.bitwarden.desktop", "com.bitwarden.desktop"));
    EXPECT_TRUE(ApplicationAliases::matches("com.bitwarden.desktop", "bitwarden"));
    EXPECT_TRUE(ApplicationAliases::matches("com.lastpass.LastPass", "com.lastpass.LastPass"));
    EXPECT_FALSE(ApplicationAliases::matches("com.bitwarden.desktop", "Bitwarden"));
    EXPECT_FALSE(ApplicationAliases::matches("com.apple.Passwords", "org.keepassxc.KeePassXC"));
}

} // namespace
} // namespace tavlo::testing
