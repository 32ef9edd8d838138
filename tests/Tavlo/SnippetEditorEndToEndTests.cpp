// The snippet editor in the running application, under Openbox, a private D-Bus session and the
// accessibility bus, on an isolated library: Ctrl+Alt+V opens the panel in its default layout,
// the shelf, and Ctrl+Shift+N the snippet editor's sheet over it for a new snippet, whose empty
// Name field takes the keys; "Greeting" is typed there, "Hi {" in the body,
// where the brace opens the insert menu at the caret, Down and Enter pick Date, a keyword is typed
// and Ctrl+S saves; sqlite3 reads the body "Hi {date}" and the keyword. Screenshots are left in
// "snippet-screens" for looking.
#include "AppSession/AppProcess.h"
#include "AppSession/Screenshot.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/PollUntil.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;

TEST(SnippetEditorEndToEnd, ANewSnippetWithADatePillAndAKeywordFromTheKeyboard)
{
    testing::TemporaryDirectory folder;
    for (const char* name : {"home", "config", "data", "cache", "runtime"})
        fs::create_directories(folder / name);
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path data = folder / "D";
    const fs::path screens = fs::current_path() / "snippet-screens";
    fs::create_directories(screens);
    testing::XvfbServer server;
    testing::DBusSession bus;
    AppProcess::Environment environment{
        {"HOME", folder / "home"},
        {"XDG_CONFIG_HOME", folder / "config"},
        {"XDG_DATA_HOME", folder / "data"},
        {"XDG_CACHE_HOME", folder / "cache"},
        {"XDG_RUNTIME_DIR", folder / "runtime"},
        {"TMPDIR", folder / "runtime"},
        {"DISPLAY", server.displayName()},
        {"DBUS_SESSION_BUS_ADDRESS", bus.address()},
        {"LANG", "C.UTF-8"},
        {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"},
    };
    AppProcess::passSanitizerSettings(environment);
    bus.startService({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {{"DISPLAY", server.displayName()}});
    bus.waitForName("org.a11y.Bus");
    AppProcess windowManager("/usr/bin/openbox", {}, environment, folder.path());
    AppProcess app(testing::programs::app().string(), {"--data-dir", data.string(), "--skip-onboarding"}, environment, folder.path());
    ASSERT_TRUE(testing::waitInFolder(data, [&] { return fs::exists(data / "launch.txt"); })) << app.errorOutput();

    std::vector<std::pair<std::string, std::string>> variables(environment.begin(), environment.end());
    const fs::path database = data / "Support" / "Tavlo.sqlite";
    const auto query = [&](const std::string& sql) { return testing::runProcess({"sqlite3", database.string(), sql}).output; };
    const auto waitFor = [&](const std::string& sql, const std::string& expected) {
        return testing::waitInFolder(data / "Support", [&] { return query(sql) == expected; });
    };
    const auto python = [&](const std::vector<std::string>& arguments) {
        const fs::path result = folder / "atspi.txt";
        std::vector<std::string> command{"/usr/bin/python3"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.push_back(result.string());
        testing::runProcess(command, testing::ProcessOptions{.environment = variables});
        return testing::contentsOf(result);
    };
    const auto script = [](const char* name) { return (testing::sourceTree() / "tests/Tavlo" / name).string(); };
    const auto keys = [&](std::vector<std::string> pressed) {
        std::vector<std::string> arguments{"xdotool", "key", "--delay", "80"};
        arguments.insert(arguments.end(), pressed.begin(), pressed.end());
        ASSERT_EQ(server.runClient(arguments).exitCode, 0);
    };
    const auto click = [&](const std::string& name) {
        const std::string centre = python({script("atspi_element.py"), "centre", name});
        std::istringstream words(centre);
        int x = 0, y = 0;
        words >> x >> y;
        ASSERT_FALSE(centre.starts_with("not found")) << name << ": " << centre;
        ASSERT_TRUE(server.movePointerTo(x, y));
        ASSERT_EQ(server.runClient({"xdotool", "click", "1"}).exitCode, 0);
    };
    const auto screenshot = [&](const std::string& name) { testing::saveScreenshot(server, screens / (name + ".png")); };

    keys({"ctrl+alt+v"});
    ASSERT_EQ(python({script("atspi_overlay.py"), "focused", "Search"}), "focused") << app.errorOutput();
    keys({"ctrl+shift+n"});
    // The empty title field takes the keys first.
    ASSERT_EQ(python({script("atspi_overlay.py"), "focused", "Name"}), "focused") << app.errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "80", "Greeting"}).exitCode, 0);
    // The body well lies under the header; the Name field's centre, 100 points lower, is inside it.
    const std::string name = python({script("atspi_element.py"), "centre", "Name"});
    std::istringstream words(name);
    int x = 0, y = 0;
    words >> x >> y;
    ASSERT_GT(x, 0) << name;
    ASSERT_TRUE(server.movePointerTo(x, y + 100));
    ASSERT_EQ(server.runClient({"xdotool", "click", "1"}).exitCode, 0);
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "80", "Hi {"}).exitCode, 0);
    // Qt keeps pop-up menus out of the accessibility tree (a screen reader hears of one through its
    // focus events), so the insert menu is looked for on the screen: a viewable window of Tavlo's
    // that the window manager does not manage, as a pop-up is on X.
    const auto insertMenuShown = [&] {
        std::istringstream windows(server.runClient({"xdotool", "search", "--onlyvisible", "--classname", "^tavlo-app$"}).output);
        for (std::string window; std::getline(windows, window);) {
            const std::string info = server.runClient({"xwininfo", "-id", window}).output;
            if (info.find("Override Redirect State: yes") != std::string::npos)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(testing::pollUntil(insertMenuShown, std::chrono::seconds(30))) << app.errorOutput();
    screenshot("insert-menu");
    keys({"Down", "Return"});
    click("Keyword");
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "80", "hi"}).exitCode, 0);
    screenshot("editor");
    keys({"ctrl+s"});
    EXPECT_TRUE(waitFor("SELECT title, body, abbreviation FROM snippet WHERE deleted_at IS NULL;", "Greeting|Hi {date}|hi\n"))
        << query("SELECT title, body, abbreviation FROM snippet;") << app.errorOutput();

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

} // namespace
} // namespace tavlo
