#include "Platform/Concurrency/Spawn.h"
#include "Platform/Process/ChildProcess.h"
#include "TavloSystem/DesktopSettingsPage.h"
#include "TavloSystem/SystemPermissions.h"

#include <gtest/gtest.h>

#include <set>

namespace tavlo {
namespace {

using Command = std::optional<std::vector<std::string>>;

TEST(DesktopSettingsPage, OpensTheAssistiveTechnologyPageOnlyOnKnownDesktopsWithTheirProgram)
{
    const std::set<std::string> installed{"gnome-control-center", "systemsettings"};
    const auto isInstalled = [&installed](const std::string& program) { return installed.contains(program); };
    const auto nothingInstalled = [](const std::string&) { return false; };
    struct Case {
        const char* desktop;
        PrivacyPane pane;
        bool programs;
        Command command;
    };
    const std::vector<Case> cases{
        {"GNOME", PrivacyPane::accessibility, true, std::vector<std::string>{"gnome-control-center", "universal-access"}},
        {"ubuntu:GNOME", PrivacyPane::accessibility, true, std::vector<std::string>{"gnome-control-center", "universal-access"}},
        {"KDE", PrivacyPane::accessibility, true, std::vector<std::string>{"systemsettings", "kcm_access"}},
        {"XFCE", PrivacyPane::accessibility, true, std::nullopt},
        {"", PrivacyPane::accessibility, true, std::nullopt},
        {"GNOME-Flashback", PrivacyPane::accessibility, true, std::nullopt},
        {"GNOME", PrivacyPane::accessibility, false, std::nullopt},
        {"KDE", PrivacyPane::accessibility, false, std::nullopt},
        // No desktop turns XTEST or clipboard reading on: there is never a page for it.
        {"GNOME", PrivacyPane::pasteFromOtherApps, true, std::nullopt},
    };
    for (const Case& each : cases) {
        const Command command = each.programs ? desktopSettingsCommand(each.pane, each.desktop, isInstalled)
                                              : desktopSettingsCommand(each.pane, each.desktop, nothingInstalled);
        EXPECT_EQ(command, each.command) << each.desktop << " " << each.programs;
    }
}

TEST(DesktopSettingsPage, SystemPermissionsStartsThePageOnlyWhereItCanOpenIt)
{
    std::vector<std::vector<std::string>> started;
    SystemPermissions::Environment environment{[] { return false; }, [] { return true; }, [] { return true; },
                                               [](PrivacyPane pane) -> Command {
                                                   if (pane == PrivacyPane::accessibility)
                                                       return std::vector<std::string>{"systemsettings", "kcm_access"};
                                                   return std::nullopt;
                                               },
                                               [&started](const std::vector<std::string>& command) { started.push_back(command); }};
    SystemPermissions permissions(environment);
    EXPECT_TRUE(permissions.canOpen(PrivacyPane::accessibility));
    EXPECT_FALSE(permissions.canOpen(PrivacyPane::pasteFromOtherApps));
    syncWait(permissions.open(PrivacyPane::pasteFromOtherApps));
    syncWait(permissions.open(PrivacyPane::accessibility));
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"systemsettings", "kcm_access"}}));

    environment.start = [](const std::vector<std::string>& command) { throw ChildProcessError("cannot start " + command.front()); };
    SystemPermissions failing(environment);
    syncWait(failing.open(PrivacyPane::accessibility)); // logged, not thrown
}

} // namespace
} // namespace tavlo
