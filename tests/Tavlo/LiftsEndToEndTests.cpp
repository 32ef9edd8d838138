// The Merge and Info Lifts in the running application, under Openbox, a private D-Bus session and
// the accessibility bus, on an isolated library: "a", "b" and "c" copied with xclip, Ctrl+Alt+V
// opens the palette, Shift+Down twice selects the three clips, Ctrl+Shift+M raises the Merge Lift
// (a dialog named "Merge 3 clips" on the accessibility bus), a click on "Comma" and one on "Save
// as Clip" store the merged clip, which sqlite3 reads joined by ", ". Then Ctrl+I on a clip, a
// click in its note field, a typed note and Enter store the note; the Info Lift is a dialog too. Screenshots are left in
// "lift-screens" for looking.
#include "AppProcess.h"
#include "PalettePreference.h"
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

TEST(LiftsEndToEnd, MergeWithACommaAndNoteAClipFromTheKeyboardAndPointer)
{
    testing::TemporaryDirectory folder;
    for (const char* name : {"home", "config", "data", "cache", "runtime"})
        fs::create_directories(folder / name);
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path data = folder / "D";
    const fs::path screens = fs::current_path() / "lift-screens";
    fs::create_directories(screens);
    testing::XvfbServer server;
    testing::DBusSession bus;
    AppProcess::Environment environment{
        {"HOME", folder / "home"},       {"XDG_CONFIG_HOME", folder / "config"}, {"XDG_DATA_HOME", folder / "data"},
        {"XDG_CACHE_HOME", folder / "cache"}, {"XDG_RUNTIME_DIR", folder / "runtime"}, {"TMPDIR", folder / "runtime"},
        {"DISPLAY", server.displayName()}, {"DBUS_SESSION_BUS_ADDRESS", bus.address()},   {"LANG", "C.UTF-8"},
        {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"},
    };
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "PATH"})
        if (const char* value = std::getenv(name))
            environment[name] = value;
    bus.startService({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {{"DISPLAY", server.displayName()}});
    bus.waitForName("org.a11y.Bus");
    AppProcess windowManager("/usr/bin/openbox", {}, environment, folder.path());
    testing::storePaletteLayout(folder / "config");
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
        std::string x, y;
        words >> x >> y;
        ASSERT_NE(centre.find(' '), std::string::npos) << name << ": " << centre;
        ASSERT_EQ(server.runClient({"xdotool", "mousemove", "--sync", x, y, "click", "1"}).exitCode, 0);
    };
    const auto screenshot = [&](const std::string& name) {
        server.runClient({"xwd", "-root", "-silent", "-out", (screens / (name + ".xwd")).string()});
    };

    for (const std::string text : {"a", "b", "c"}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(waitFor("SELECT count(*) FROM clip WHERE preview_text = '" + text + "';", "1\n")) << app.errorOutput();
    }

    keys({"ctrl+alt+v"});
    ASSERT_EQ(python({script("atspi_overlay.py"), "focused", "Search"}), "focused") << app.errorOutput();
    keys({"shift+Down", "shift+Down", "ctrl+shift+m"});
    // The Lift is a dialog named by its title; the title itself is read as a heading.
    EXPECT_EQ(python({script("atspi_role.py"), "Merge 3 clips"}), "dialog, heading") << app.errorOutput();
    click("Comma");
    screenshot("merge");
    click("Save as Clip");
    EXPECT_TRUE(waitFor("SELECT count(*) FROM clip WHERE length(preview_text) = 7 AND preview_text LIKE '_, _, _' "
                        "AND preview_text LIKE '%a%' AND preview_text LIKE '%b%' AND preview_text LIKE '%c%';",
                        "1\n"))
        << query("SELECT preview_text FROM clip;") << app.errorOutput();

    keys({"Escape", "ctrl+i"});
    EXPECT_TRUE(python({script("atspi_role.py"), "Info"}).starts_with("dialog")) << app.errorOutput();
    click("Add a note");
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "80", "remember milk"}).exitCode, 0);
    screenshot("info");
    keys({"Return"});
    EXPECT_TRUE(waitFor("SELECT count(*) FROM clip WHERE note = 'remember milk';", "1\n")) << query("SELECT preview_text, note FROM clip;");

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

} // namespace
} // namespace tavlo
