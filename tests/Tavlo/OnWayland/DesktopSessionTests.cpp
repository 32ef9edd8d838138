// The real tavlo-app on the Wayland desktops most users run: GNOME's mutter and KDE Plasma's KWin,
// headless, each on its own session bus (tests/TestSupport/WaylandDesktop.h). mutter offers no data
// control: Tavlo reads copies through XWayland, to which mutter hands every Wayland copy. KWin
// offers data control but lends no virtual keyboard: Tavlo reads copies through it, and pastes
// into X11 windows through XTEST as on X11. On both, XWayland's active window names an X11 window in
// front, and a Wayland window is out of the reach of Tavlo's own keys.
//
// Every program of the session runs as the session's user, on the desktop's bus, as on a user's
// desktop. The user's hands are xdotool on XWayland (the panel and xterm are X11 windows) and, on
// mutter, a keyboard of mutter's remote desktop (tests/TestSupport/wayland_keyboard.py), without
// which its seat has none and no Wayland client may take the clipboard. The panel opens as the
// desktop's own shortcut would open it: on GNOME the command Tavlo shows, on KDE the shortcut
// Tavlo registered with KDE's global shortcut service, invoked there.
#include "AppSession/AppProcess.h"
#include "AppSession/JourneyRounds.h"
#include "Tavlo/OnWayland/WaylandSessionHelpers.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/WaylandDesktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DesktopSession : public ::testing::TestWithParam<WaylandDesktop::Kind> {
protected:
    DesktopSession() : home_(folder_ / "home"), data_(folder_ / "data"), desktop_(WaylandDesktop::start(GetParam()))
    {
        fs::create_directories(home_ / ".config");
        fs::create_directories(folder_ / "runtime");
        fs::permissions(folder_ / "runtime", fs::perms::owner_all);
        fs::create_directories(data_);
        fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        desktop_->giveToSessionUser(home_);
        desktop_->giveToSessionUser(folder_ / "runtime");
        desktop_->giveToSessionUser(data_);
    }

    void SetUp() override
    {
        if (desktop_->kind() != WaylandDesktop::Kind::mutter)
            return;
        const fs::path socketPath = folder_ / "runtime" / "keyboard.socket";
        keyboard_ = startInSession({"python3", (sourceTree() / "tests/TestSupport/wayland_keyboard.py").string(), socketPath.string()});
        ASSERT_TRUE(waitUntil([&] { return fs::exists(socketPath); })) << keyboard_->errorOutput();
    }

    std::vector<std::string> variables() const
    {
        std::vector<std::string> set{
            "PATH=/usr/local/bin:/usr/bin:/bin",
            "HOME=" + home_.string(),
            "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(),
            "XDG_CONFIG_HOME=" + (home_ / ".config").string(),
            "LANG=C.UTF-8",
            "WAYLAND_DISPLAY=" + desktop_->waylandDisplay(),
            "DISPLAY=" + desktop_->xDisplay(),
            "DBUS_SESSION_BUS_ADDRESS=" + desktop_->sessionBus(),
            "XDG_CURRENT_DESKTOP=" + desktop_->currentDesktop(),
            "XDG_SESSION_TYPE=wayland",
        };
        for (const char* passed : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TAVLO_LOG_LEVEL"})
            if (const char* value = std::getenv(passed))
                set.push_back(std::string(passed) + "=" + value);
        return set;
    }

    ProcessResult run(const std::vector<std::string>& arguments) const
    {
        return runProcess(desktop_->asSessionUser(variables(), arguments), ProcessOptions{.limit = 60s});
    }

    std::unique_ptr<AppProcess> startInSession(const std::vector<std::string>& arguments) const
    {
        const std::vector<std::string> command = desktop_->asSessionUser(variables(), arguments);
        const std::string program = command.front() == "env" ? "/usr/bin/env" : "/usr/sbin/runuser";
        return std::make_unique<AppProcess>(program, std::vector<std::string>(command.begin() + 1, command.end()),
                                            AppProcess::Environment{}, folder_.path());
    }

    void startApplication()
    {
        app_ = startInSession({programs::app().string(), "--data-dir", data_.string(), "--skip-onboarding"});
        ASSERT_TRUE(waitUntil([&] { return fs::exists(data_ / "launch.txt"); }, 60s)) << app_->errorOutput() << desktop_->log();
    }

    std::string tool(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> command{programs::tool().string(), "--data-dir", data_.string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return run(command).output;
    }

    std::string history() const { return tool({"history"}); }

    std::string query(const std::string& sql) const
    {
        return runProcess({"sqlite3", (data_ / "Support" / "Tavlo.sqlite").string(), sql}).output;
    }

    void copyWithWlCopy(const std::string& text) const
    {
        const ProcessResult copied = run({"wl-copy", "--", text});
        ASSERT_EQ(copied.exitCode, 0) << copied.errorOutput;
    }

    ProcessResult onXWayland(const std::vector<std::string>& arguments) const
    {
        return runProcess(arguments, ProcessOptions{.environment = desktop_->environment(), .limit = 10s});
    }

    // The class of XWayland's active window, empty while none (a Wayland window) is.
    std::string activeX11Class() const
    {
        const ProcessResult active = onXWayland({"xdotool", "getactivewindow"});
        if (active.exitCode != 0)
            return {};
        // WM_CLASS(STRING) = "xterm", "XTerm"
        const std::string classes = onXWayland({"xprop", "-id", active.output.substr(0, active.output.find('\n')), "WM_CLASS"}).output;
        const auto end = classes.rfind('"');
        const auto start = end == std::string::npos || end == 0 ? std::string::npos : classes.rfind('"', end - 1);
        return start == std::string::npos ? std::string() : classes.substr(start + 1, end - start - 1);
    }

    bool panelShown() const
    {
        return onXWayland({"xdotool", "search", "--onlyvisible", "--class", "^com\\.pemtar\\.Tavlo$"}).exitCode == 0;
    }

    // The panel opens as the desktop's shortcut would open it, and holds XWayland's keyboard.
    void openThePanel() const
    {
        if (desktop_->kind() == WaylandDesktop::Kind::kwin) {
            const ProcessResult invoked =
                run({"gdbus", "call", "--session", "--dest", "org.kde.kglobalaccel", "--object-path", "/component/com_pemtar_Tavlo",
                     "--method", "org.kde.kglobalaccel.Component.invokeShortcut", "Ctrl+Alt+V"});
            ASSERT_EQ(invoked.exitCode, 0) << invoked.errorOutput;
        } else {
            ASSERT_EQ(run({programs::tool().string(), "--data-dir", data_.string(), "open"}).exitCode, 0);
        }
        ASSERT_TRUE(waitUntil([&] { return panelShown() && activeX11Class() == "com.pemtar.Tavlo"; }, 20s))
            << activeX11Class() << app_->errorOutput();
    }

    TemporaryDirectory folder_;
    fs::path home_;
    fs::path data_;
    std::unique_ptr<WaylandDesktop> desktop_;
    std::unique_ptr<AppProcess> keyboard_;
    std::unique_ptr<AppProcess> app_;
};

// Copies of Wayland applications reach the history, wl-copy's and a GTK window's alike, and are
// credited to no application: neither desktop names Wayland windows' applications to others.
TEST_P(DesktopSession, CopiesOfWaylandApplicationsReachTheHistory)
{
    startApplication();
    for (int round = 0; round < journeyRounds(); ++round) {
        SCOPED_TRACE(round);
        const std::string text = "desktop-copy-" + std::to_string(round) + "-" + std::to_string(nowMilliseconds());
        ASSERT_NO_FATAL_FAILURE(copyWithWlCopy(text));
        ASSERT_TRUE(waitUntil([&] { return history().find(text) != std::string::npos; })) << history() << app_->errorOutput();
    }
    const std::string gtkText = "gtk-copy-" + std::to_string(nowMilliseconds());
    const auto field = startInSession({"env", "GDK_BACKEND=wayland", "/usr/bin/python3",
                                       (sourceTree() / "tests/Tavlo/OnWayland/gtk_field.py").string(), "copy", gtkText});
    ASSERT_TRUE(waitUntil([&] { return history().find(gtkText) != std::string::npos; })) << history() << field->errorOutput();
    EXPECT_EQ(query("SELECT source_app_id IS NULL FROM clip WHERE preview_text = '" + gtkText + "'"), "1\n");
}

// The journey into an X11 terminal in front: copy in a Wayland application, open the panel over the
// terminal, Enter pastes the newest clip there (Shift+Insert, from PRIMARY), round after round, the
// exact bytes each time. The doctor names the terminal as the paste target.
TEST_P(DesktopSession, EnterInThePanelPastesIntoAnX11TerminalInFront)
{
    startApplication();
    const fs::path received = folder_ / "runtime" / "xterm.txt";
    const auto xterm = startInSession({"xterm", "-e", "sh", "-c", "stty raw -echo; exec cat > " + received.string()});
    ASSERT_TRUE(waitUntil([&] { return activeX11Class() == "XTerm" && fs::exists(received); })) << activeX11Class() << xterm->errorOutput();
    std::string expected;
    for (int round = 0; round < journeyRounds(); ++round) {
        SCOPED_TRACE(round);
        const std::string text = "x11-paste-" + std::to_string(round) + "-" + std::to_string(nowMilliseconds());
        ASSERT_NO_FATAL_FAILURE(copyWithWlCopy(text));
        ASSERT_TRUE(waitUntil([&] { return history().find(text) != std::string::npos; })) << history();
        ASSERT_TRUE(waitUntil([&] { return activeX11Class() == "XTerm"; })) << activeX11Class();
        if (round == 0) {
            const std::string report = tool({"doctor"});
            EXPECT_NE(report.find("Frontmost app: debian-xterm"), std::string::npos) << report;
        }
        ASSERT_NO_FATAL_FAILURE(openThePanel());
        // Reopened within its search memory the panel keeps the row chosen last: Home goes to the
        // newest, as a user does.
        const ProcessResult typed = onXWayland({"xdotool", "key", "--clearmodifiers", "Home", "Return"});
        ASSERT_EQ(typed.exitCode, 0) << typed.errorOutput;
        expected += text;
        ASSERT_TRUE(waitUntil([&] { return contentsOf(received) == expected; })) << "received: " << contentsOf(received) << "\n"
                                                                                 << app_->errorOutput();
        ASSERT_TRUE(waitUntil([&] { return !panelShown(); }));
    }
}

// Until the user allows typing through the desktop's remote desktop portal, a Wayland window in
// front is out of the reach of Tavlo's keys: Enter in the panel copies the clip for the user to
// paste, nothing is typed into the GTK field, and the doctor says so, round after round.
TEST_P(DesktopSession, WithoutTheDesktopsConsentEnterCopiesForAWaylandWindow)
{
    startApplication();
    const fs::path received = folder_ / "runtime" / "field.txt";
    const auto field = startInSession({"env", "GDK_BACKEND=wayland", "/usr/bin/python3",
                                       (sourceTree() / "tests/Tavlo/OnWayland/gtk_field.py").string(), "field", received.string()});
    ASSERT_TRUE(waitUntil([&] { return fs::exists(received) && activeX11Class().empty(); })) << activeX11Class() << field->errorOutput();
    for (int round = 0; round < journeyRounds(); ++round) {
        SCOPED_TRACE(round);
        const std::string text = "copied-for-wayland-" + std::to_string(round) + "-" + std::to_string(nowMilliseconds());
        ASSERT_NO_FATAL_FAILURE(copyWithWlCopy(text));
        ASSERT_TRUE(waitUntil([&] { return history().find(text) != std::string::npos; })) << history();
        if (round == 0) {
            const std::string report = tool({"doctor"});
            EXPECT_NE(report.find("Decision: copy only, Tavlo's keys cannot reach the window in front"), std::string::npos) << report;
        }
        ASSERT_NO_FATAL_FAILURE(openThePanel());
        const ProcessResult typed = onXWayland({"xdotool", "key", "--clearmodifiers", "Home", "Return"});
        ASSERT_EQ(typed.exitCode, 0) << typed.errorOutput;
        ASSERT_TRUE(waitUntil([&] { return !panelShown() && activeX11Class().empty(); }));
        ASSERT_TRUE(waitUntil([&] { return run({"wl-paste", "--no-newline"}).output == text; })) << run({"wl-paste"}).output;
        EXPECT_EQ(contentsOf(received), "") << "nothing is typed for the user";
    }
}

// The sequence that ended GNOME sessions beside Tavlo: copies in a Wayland window made with wl-copy,
// then Ctrl+C in a GTK window, round after round. Tavlo reads each copy through mutter's XWayland
// bridge, asking for targets the copy may not offer; mutter outlives every round, and every copy
// is kept.
class MutterSession : public DesktopSession { };

TEST_P(MutterSession, CopiesInWaylandWindowsNeverEndTheSession)
{
    startApplication();
    for (int round = 0; round < journeyRounds(); ++round) {
        SCOPED_TRACE(round);
        const std::string tag = "mutter-round-" + std::to_string(round) + "-" + std::to_string(nowMilliseconds());
        for (int copy = 0; copy < 3; ++copy)
            ASSERT_NO_FATAL_FAILURE(copyWithWlCopy(tag + "-wl-" + std::to_string(copy)));
        const std::string gtkText = tag + "-gtk";
        const auto field = startInSession({"env", "GDK_BACKEND=wayland", "/usr/bin/python3",
                                           (sourceTree() / "tests/Tavlo/OnWayland/gtk_field.py").string(), "copy", gtkText});
        ASSERT_TRUE(waitUntil([&] { return history().find(gtkText) != std::string::npos; })) << history() << desktop_->log();
        ASSERT_TRUE(desktop_->answers()) << desktop_->log();
        EXPECT_NE(history().find(tag + "-wl-2"), std::string::npos) << history();
    }
}

// Typing into a Wayland window goes through the desktop's remote desktop portal, whose consent
// the user gave in an earlier run: at launch Tavlo asks for the session again, the portal shows its
// dialog once (GNOME 43's keeps no answer), and from then on Enter in the panel pastes into the GTK
// field in front, round after round, the exact bytes, with no dialog at any paste.
TEST_P(MutterSession, EnterPastesIntoAGtkFieldThroughTheRemoteDesktopPortal)
{
    const fs::path consents = folder_ / "runtime" / "portal.log";
    const auto portal =
        startInSession({"python3", (sourceTree() / "tests/TestSupport/remote_desktop_portal.py").string(), consents.string()});
    ASSERT_TRUE(waitUntil([&] { return fs::exists(consents); })) << portal->errorOutput();
    fs::create_directories(data_ / "Support");
    std::ofstream(data_ / "Support" / "remote-desktop-consent") << "\n";
    desktop_->giveToSessionUser(data_);
    startApplication();
    ASSERT_TRUE(waitUntil([&] { return contentsOf(consents) == "consent\n"; })) << contentsOf(consents) << portal->errorOutput();

    const fs::path received = folder_ / "runtime" / "field.txt";
    const auto field = startInSession({"env", "GDK_BACKEND=wayland", "/usr/bin/python3",
                                       (sourceTree() / "tests/Tavlo/OnWayland/gtk_field.py").string(), "field", received.string()});
    ASSERT_TRUE(waitUntil([&] { return fs::exists(received) && activeX11Class().empty(); })) << activeX11Class() << field->errorOutput();
    std::string expected;
    for (int round = 0; round < journeyRounds(); ++round) {
        SCOPED_TRACE(round);
        const std::string text = "portal-paste-" + std::to_string(round) + "-" + std::to_string(nowMilliseconds());
        ASSERT_NO_FATAL_FAILURE(copyWithWlCopy(text));
        ASSERT_TRUE(waitUntil([&] { return history().find(text) != std::string::npos; })) << history();
        if (round == 0) {
            const std::string report = tool({"doctor"});
            EXPECT_NE(report.find("into Wayland windows through the desktop's remote desktop portal"), std::string::npos) << report;
        }
        ASSERT_NO_FATAL_FAILURE(openThePanel());
        const ProcessResult typed = onXWayland({"xdotool", "key", "--clearmodifiers", "Home", "Return"});
        ASSERT_EQ(typed.exitCode, 0) << typed.errorOutput;
        expected += text;
        ASSERT_TRUE(waitUntil([&] { return contentsOf(received) == expected; })) << "received: " << contentsOf(received) << "\n"
                                                                                 << app_->errorOutput() << portal->errorOutput();
        ASSERT_TRUE(waitUntil([&] { return !panelShown() && activeX11Class().empty(); }));
    }
    EXPECT_EQ(contentsOf(consents), "consent\n") << "the desktop asks once, never at a paste";
}

INSTANTIATE_TEST_SUITE_P(Gnome, MutterSession, ::testing::Values(WaylandDesktop::Kind::mutter),
                         [](const ::testing::TestParamInfo<WaylandDesktop::Kind>&) { return std::string("mutter"); });

// On KDE Plasma the panel's shortcut is one of the desktop's global shortcuts, under Tavlo's name,
// and KWin's press of it opens the panel (as every journey above opens it there).
class KWinSession : public DesktopSession { };

TEST_P(KWinSession, ThePanelShortcutIsRegisteredWithTheDesktopsShortcutService)
{
    startApplication();
    const ProcessResult names = run({"gdbus", "call", "--session", "--dest", "org.kde.kglobalaccel", "--object-path",
                                     "/component/com_pemtar_Tavlo", "--method", "org.kde.kglobalaccel.Component.shortcutNames"});
    EXPECT_NE(names.output.find("'Ctrl+Alt+V'"), std::string::npos) << names.output << names.errorOutput;
    ASSERT_NO_FATAL_FAILURE(openThePanel());
    const std::string report = tool({"doctor"});
    EXPECT_EQ(report.find("only the compositor sees the keys"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Kde, KWinSession, ::testing::Values(WaylandDesktop::Kind::kwin),
                         [](const ::testing::TestParamInfo<WaylandDesktop::Kind>&) { return std::string("KWin"); });

INSTANTIATE_TEST_SUITE_P(GnomeAndKde, DesktopSession, ::testing::Values(WaylandDesktop::Kind::mutter, WaylandDesktop::Kind::kwin),
                         [](const ::testing::TestParamInfo<WaylandDesktop::Kind>& info) {
                             return info.param == WaylandDesktop::Kind::mutter ? "mutter" : "KWin";
                         });

} // namespace
} // namespace tavlo::testing
