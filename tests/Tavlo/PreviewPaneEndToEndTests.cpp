// The palette's preview pane and its Lifts in the running application, under Openbox, a private
// D-Bus session and the accessibility bus, on an isolated library with the default palette size
// (the pane shows): two copies made with xclip, Shift+Down selects both, Ctrl+Shift+M raises the
// Merge Lift in the pane, Tab three times steps from the line feed to the comma and Ctrl+S stores
// the clips merged (read with sqlite3). Then the divider between the list and the pane is dragged
// with xdotool and the pane's width lands in the preferences file. Screenshots are left in
// "pane-screens" for looking.
#include "AppProcess.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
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

// Everything the test starts lives in a local whose order matters: locals are destroyed in
// reverse, so the application and the window manager go before the bus and the X server they use,
// and the temporary folder goes last.
TEST(PreviewPaneEndToEnd, MergeInThePaneByKeysAndDragTheDividerToStoreThePaneWidth)
{
    testing::TemporaryDirectory folder;
    for (const char* name : {"home", "config", "data", "cache", "runtime"})
        fs::create_directories(folder / name);
    // The XDG base directory specification requires the runtime folder to be accessible to its
    // owner alone, whatever the umask gave it on creation.
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path data = folder / "D";
    const fs::path screens = fs::current_path() / "pane-screens";
    fs::create_directories(screens);
    testing::XvfbServer server;
    testing::DBusSession bus;
    AppProcess::Environment environment{
        {"HOME", folder / "home"},       {"XDG_CONFIG_HOME", folder / "config"}, {"XDG_DATA_HOME", folder / "data"},
        {"XDG_CACHE_HOME", folder / "cache"}, {"XDG_RUNTIME_DIR", folder / "runtime"}, {"TMPDIR", folder / "runtime"},
        {"DISPLAY", server.displayName()}, {"DBUS_SESSION_BUS_ADDRESS", bus.address()},   {"LANG", "C.UTF-8"},
        {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"},
    };
    // An unset variable is left out, because getenv returns null for it and a string cannot be
    // made from null.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "PATH"})
        if (const char* value = std::getenv(name))
            environment[name] = value;
    // The accessibility bus is up before the application starts, so the application can register
    // its elements there for the scripts to find.
    bus.startService({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {{"DISPLAY", server.displayName()}});
    bus.waitForName("org.a11y.Bus");
    AppProcess windowManager("/usr/bin/openbox", {}, environment, folder.path());
    AppProcess app(testing::programs::app().string(), {"--data-dir", data.string(), "--skip-onboarding"}, environment, folder.path());
    ASSERT_TRUE(testing::waitInFolder(data, [&] { return fs::exists(data / "launch.txt"); })) << app.errorOutput();

    std::vector<std::pair<std::string, std::string>> variables(environment.begin(), environment.end());
    const fs::path database = data / "Support" / "Tavlo.sqlite";
    const auto query = [&](const std::string& sql) { return testing::runProcess({"sqlite3", database.string(), sql}).output; };
    // The comparison is exact, so expected values carry the newline sqlite3 prints after each row:
    // a count of one is "1\n".
    const auto waitFor = [&](const std::string& sql, const std::string& expected) {
        return testing::waitInFolder(data / "Support", [&] { return query(sql) == expected; });
    };
    // The script receives the result path as its last argument and its answer is read back from
    // that file. Calls share the one file, so they must run one after another.
    const auto python = [&](const std::vector<std::string>& arguments) {
        const fs::path result = folder / "atspi.txt";
        std::vector<std::string> command{"/usr/bin/python3"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.push_back(result.string());
        testing::runProcess(command, testing::ProcessOptions{.environment = variables});
        return testing::contentsOf(result);
    };
    const auto script = [](const char* name) { return (testing::sourceTree() / "tests/Tavlo" / name).string(); };
    // xdotool waits 80 ms between keys. A failed assertion here returns from the lambda only, not
    // from the test.
    const auto keys = [&](std::vector<std::string> pressed) {
        std::vector<std::string> arguments{"xdotool", "key", "--delay", "80"};
        arguments.insert(arguments.end(), pressed.begin(), pressed.end());
        ASSERT_EQ(server.runClient(arguments).exitCode, 0);
    };
    // The exit code is not checked: a missing screenshot does not fail the test.
    const auto screenshot = [&](const std::string& name) {
        server.runClient({"xwd", "-root", "-silent", "-out", (screens / (name + ".xwd")).string()});
    };

    // Each copy is awaited in the library before the next, since a new copy takes over the
    // clipboard and could replace one not yet read.
    for (const std::string text : {"north", "south"}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(waitFor("SELECT count(*) FROM clip WHERE preview_text = '" + text + "';", "1\n")) << app.errorOutput();
    }

    keys({"ctrl+alt+v"});
    // Focus in the search field is confirmed first, so the selection keys that follow reach the
    // panel.
    ASSERT_EQ(python({script("atspi_overlay.py"), "focused", "Search"}), "focused") << app.errorOutput();
    keys({"shift+Down", "ctrl+shift+m"});
    EXPECT_EQ(python({script("atspi_role.py"), "Merge 2 clips"}), "dialog, heading") << app.errorOutput();
    keys({"Tab", "Tab", "Tab"});
    screenshot("merge");
    keys({"ctrl+s"});
    // Either order of the two clips passes, but exactly one row must hold them joined by a comma
    // and a space.
    EXPECT_TRUE(waitFor("SELECT count(*) FROM clip WHERE preview_text IN ('south, north', 'north, south');", "1\n"))
        << query("SELECT preview_text FROM clip;") << app.errorOutput();

    // The pane shows the focused clip's text 16 points right of the divider.
    keys({"Escape", "Escape"});
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "west\nwind").exitCode, 0);
    ASSERT_TRUE(waitFor("SELECT count(*) FROM clip WHERE preview_text = 'west\nwind';", "1\n")) << app.errorOutput();
    keys({"ctrl+alt+v"});
    const std::string left = python({script("atspi_element.py"), "left", "west\nwind"});
    // The script answers with "x y". Text that is not a number leaves x at 0, which the assertion
    // below catches, printing the answer.
    std::istringstream words(left);
    int x = 0;
    int y = 0;
    words >> x >> y;
    ASSERT_GT(x, 0) << left;
    screenshot("pane");
    // One pixel beyond the 16 point gap lands on the divider: with the text at x = 600 the press
    // is at 583.
    const std::string divider = std::to_string(x - 17);
    const std::string row = std::to_string(y);
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "--sync", divider, row, "mousedown", "1"}).exitCode, 0);
    // The pointer moves in five steps of 20 pixels with the button held, so from 583 it passes
    // 603, 623, 643 and 663 and ends at 683.
    for (int step = 1; step <= 5; ++step)
        server.runClient({"xdotool", "mousemove", "--sync", std::to_string(x - 17 + 20 * step), row});
    ASSERT_EQ(server.runClient({"xdotool", "mouseup", "1"}).exitCode, 0);
    screenshot("dragged");
    const fs::path preferences = folder / "config" / "com.pemtar.Tavlo" / "Preferences.json";
    // Existence is tested before reading, as the file may not be written yet. Only the key's
    // presence is checked, not the stored width.
    EXPECT_TRUE(testing::waitInFolder(preferences.parent_path(), [&] {
        return fs::exists(preferences) && testing::contentsOf(preferences).find("\"palettePaneWidth\"") != std::string::npos;
    })) << (fs::exists(preferences) ? testing::contentsOf(preferences) : "no preferences file") << app.errorOutput();

    // SIGTERM must lead to an orderly exit with code 0; death by the signal itself would not
    // count.
    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

} // namespace
} // namespace tavlo
