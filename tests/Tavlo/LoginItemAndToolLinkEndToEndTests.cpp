// The two features that depend on where Tavlo is installed, end to end through the real tavlo-app
// in an ordinary (not isolated) run, as a screen reader user drives Settings: launch at login
// writes an entry whose Exec line, run by sh -c under the short PATH of a login session, starts
// this very Tavlo; and the command-line tool installed from Settings > Automation into the
// folder the dialog suggests (~/.local/bin, which a new account does not have) is a link to the
// build's own tool, and `tavlo ping` typed with that folder on the path answers.
#include "AppSession/AppProcess.h"
#include "AppSession/AppSession.h"
#include "Platform/Desktop/AutostartEntry.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/DesktopExecCommand.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <regex>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* loginPath = "/usr/local/bin:/usr/bin:/bin";

class LoginItemAndToolLinkTest : public AppSession {
protected:
    // An ordinary run past its welcome window, and Settings opened by a second start.
    std::uint32_t openSettings(TitledWindowWatch& windows)
    {
        startAccessibility();
        app = std::make_unique<AppProcess>(programs::app().string(), std::vector<std::string>{}, environment, folder.path());
        bus.waitForName("com.pemtar.Tavlo");
        if (const auto welcome = windows.waitForWindow("Welcome to Tavlo", std::chrono::seconds(20))) {
            windows.askToClose(*welcome);
            EXPECT_TRUE(windows.waitUntilGone("Welcome to Tavlo")) << app->errorOutput();
        }
        AppProcess second(programs::app().string(), {}, environment, folder.path());
        EXPECT_EQ(second.waitForExit(), 0) << second.errorOutput();
        const auto settings = windows.waitForWindow("Settings");
        EXPECT_TRUE(settings) << windows.viewableTitles() << app->errorOutput();
        return settings.value_or(0);
    }

    // Types into the window, as a user does once it has the keyboard.
    void typeInto(std::uint32_t window, const std::string& text) const
    {
        ASSERT_EQ(xdotool({"windowfocus", "--sync", std::to_string(window)}), 0);
        type(text, 20);
    }

    std::string settingsScript(const std::string& mode, const std::string& name) const { return script("atspi_settings.py", {mode, name}); }

    // The session's environment with a login session's PATH in front of `folders`.
    AppProcess::Environment loginEnvironment(const std::string& folders = {}) const
    {
        AppProcess::Environment login = environment;
        login["PATH"] = folders.empty() ? loginPath : folders + ":" + loginPath;
        return login;
    }

    std::unique_ptr<AppProcess> app;
};

// The process that owns the bus name, as the bus daemon reports it.
pid_t ownerOf(const DBusSession& bus, const std::string& name)
{
    const std::string reply = bus.run({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + name});
    std::smatch number;
    return std::regex_search(reply, number, std::regex(R"(uint32 (\d+))")) ? std::stoi(number[1]) : -1;
}

TEST_F(LoginItemAndToolLinkTest, LaunchAtLoginWritesAnEntryThatStartsThisTavloAtTheNextLogin)
{
    TitledWindowWatch windows(server.displayName());
    const std::uint32_t settings = openSettings(windows);
    ASSERT_NE(settings, 0u);
    typeInto(settings, "login");
    EXPECT_EQ(settingsScript("toggle", "Launch at login"), "checked\n");
    const fs::path autostart = folder / "config" / "autostart";
    fs::create_directories(autostart);
    const fs::path entry = autostart / "com.pemtar.Tavlo.desktop";
    ASSERT_TRUE(waitInFolder(autostart, [&] { return fs::exists(entry); })) << app->errorOutput();
    EXPECT_EQ(fs::status(entry).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    app->signal(SIGTERM);
    ASSERT_EQ(app->waitForExit(), 0) << app->errorOutput();

    // The next login: the session runs the entry's command with its own short PATH.
    const std::string command = desktopExecCommand(contentsOf(entry));
    AppProcess login("/bin/sh", {"-c", command}, loginEnvironment(), folder.path());
    bus.waitForName("com.pemtar.Tavlo", std::chrono::seconds(60));
    const pid_t started = ownerOf(bus, "com.pemtar.Tavlo");
    ASSERT_GT(started, 0);
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(started) + "/exe"), programs::app()) << command;
    EXPECT_TRUE(terminateAndWait(started)) << login.errorOutput();
}

TEST_F(LoginItemAndToolLinkTest, TheToolInstalledFromSettingsAnswersPingFromThePath)
{
    TitledWindowWatch windows(server.displayName());
    const std::uint32_t settings = openSettings(windows);
    ASSERT_NE(settings, 0u);
    typeInto(settings, "command-line");
    ASSERT_EQ(xdotool({"key", "Return"}), 0);
    ASSERT_EQ(settingsScript("press", "Install\u2026"), "pressed\n") << app->errorOutput();
    const std::string title = "Choose a folder on your command search path for the tavlo command.";
    const auto chooser = windows.waitForWindow(title);
    ASSERT_TRUE(chooser) << windows.viewableTitles() << app->errorOutput();
    const fs::path bin = folder / "home" / ".local" / "bin";
    EXPECT_TRUE(fs::is_directory(bin)) << "the suggested folder is made for the dialog";
    typeInto(*chooser, bin.string());
    // The first Return may only take the path completion the field offers.
    for (int presses = 0; presses < 3 && !windows.waitUntilGone(title, std::chrono::seconds(3)); ++presses)
        ASSERT_EQ(xdotool({"key", "Return"}), 0);
    const fs::path link = bin / "tavlo";
    ASSERT_TRUE(waitInFolder(bin, [&] { return fs::is_symlink(link); })) << app->errorOutput();
    EXPECT_EQ(fs::read_symlink(link), programs::tool());
    EXPECT_EQ(settingsScript("showing", link.string()), "showing\n") << "the pane shows the link as installed";

    AppProcess typed("/bin/sh", {"-c", "tavlo ping"}, loginEnvironment(bin.string()), folder.path());
    EXPECT_EQ(typed.waitForExit(), 0) << typed.output() << typed.errorOutput() << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// After `apt-get remove tavlo` the user's login entry and tool link point at the removed files.
// The next Tavlo that starts mends them: "Launch at login" is off in this new account, so the entry
// goes, and the link now starts this Tavlo's tool, which answers from the path.
TEST_F(LoginItemAndToolLinkTest, ALoginEntryAndToolLinkOfARemovedTavloAreMendedAtTheNextStart)
{
    const fs::path removed = folder / "usr" / "bin";
    const fs::path entry = folder / "config" / "autostart" / "com.pemtar.Tavlo.desktop";
    AutostartEntry(entry).enable(removed / "tavlo-app");
    const fs::path bin = folder / "home" / ".local" / "bin";
    fs::create_directories(bin);
    fs::create_symlink(removed / "tavlo", bin / "tavlo");

    startAccessibility();
    app = std::make_unique<AppProcess>(programs::app().string(), std::vector<std::string>{}, environment, folder.path());
    bus.waitForName("com.pemtar.Tavlo");
    const auto mended = [&] {
        std::error_code unreadable;
        return fs::read_symlink(bin / "tavlo", unreadable) == programs::tool();
    };
    ASSERT_TRUE(waitInFolder(bin, mended)) << app->errorOutput();
    EXPECT_FALSE(fs::exists(entry)) << app->errorOutput();
    AppProcess typed("/bin/sh", {"-c", "tavlo ping"}, loginEnvironment(bin.string()), folder.path());
    EXPECT_EQ(typed.waitForExit(), 0) << typed.output() << typed.errorOutput() << app->errorOutput();

    app->signal(SIGTERM);
    ASSERT_EQ(app->waitForExit(), 0) << app->errorOutput();
    const std::string log = app->errorOutput();
    EXPECT_NE(log.find("Removed the login entry of a Tavlo that is gone (" + (removed / "tavlo-app").string() + ")"), std::string::npos)
        << log;
    EXPECT_NE(log.find("The tavlo link " + (bin / "tavlo").string() + " pointed at a tool that is gone"), std::string::npos) << log;
}

} // namespace
} // namespace tavlo::testing
