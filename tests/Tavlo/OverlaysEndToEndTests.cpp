// The panel's overlays in the running application, as a user and a screen reader meet them: three
// clips copied with xclip; under Openbox and the accessibility bus, Ctrl+Alt+V opens the panel;
// Ctrl+K shows the Actions dialog with its first row selected, "pi" narrows it and Return pins the
// focused clip; Escape over the list leaves the search field focused; Ctrl+B and Ctrl+Shift+T
// create a pinboard "Work" and a tag "work" holding the clip; "type:te" and Tab leave a kind chip
// in the query; Ctrl+Shift+F shows the filter tray and Ctrl+/ the shortcut sheet. A screenshot of
// each overlay is kept in "overlay-screens" beside the test for looking at.
#include "AppProcess.h"
#include "PalettePreference.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;

std::string overlayReading(const fs::path& file)
{
    std::ifstream input(file);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

TEST(OverlaysEndToEnd, TheOverlaysActFromTheKeyboard)
{
    testing::TemporaryDirectory folder;
    for (const char* name : {"home", "config", "data", "cache", "runtime"})
        fs::create_directories(folder / name);
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path data = folder / "D";
    const fs::path screens = fs::current_path() / "overlay-screens";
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
    for (const std::string text : {"first copy", "second copy", "third copy"}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(waitFor("SELECT count(*) FROM clip WHERE preview_text = '" + text + "';", "1\n")) << app.errorOutput();
    }

    const auto read = [&](const std::string& mode, const std::string& name) {
        const fs::path result = folder / "overlay.txt";
        testing::runProcess({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_overlay.py").string(), mode, name, result.string()},
                            testing::ProcessOptions{.environment = variables});
        return overlayReading(result);
    };
    const auto keys = [&](std::vector<std::string> pressed) {
        std::vector<std::string> arguments{"xdotool", "key", "--delay", "80"};
        arguments.insert(arguments.end(), pressed.begin(), pressed.end());
        ASSERT_EQ(server.runClient(arguments).exitCode, 0);
    };
    const auto type = [&](const std::string& text) { ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "80", text}).exitCode, 0); };
    const auto screenshot = [&](const std::string& name) {
        server.runClient({"xwd", "-root", "-silent", "-out", (screens / (name + ".xwd")).string()});
    };

    keys({"ctrl+alt+v"});
    ASSERT_EQ(read("focused", "Search"), "focused") << app.errorOutput();

    keys({"ctrl+k"});
    const std::string actions = read("dialog", "Actions");
    EXPECT_TRUE(actions.starts_with("dialog; selected: ")) << actions;
    screenshot("actions");
    type("pi");
    EXPECT_EQ(read("dialog", "Actions"), "dialog; selected: Pin") << app.errorOutput();
    keys({"Return"});
    EXPECT_TRUE(waitFor("SELECT count(*) FROM clip WHERE is_pinned = 1;", "1\n")) << query("SELECT preview_text, is_pinned FROM clip;");

    keys({"ctrl+k"});
    ASSERT_TRUE(read("dialog", "Actions").starts_with("dialog"));
    keys({"Escape"});
    EXPECT_EQ(read("focused", "Search"), "focused");

    keys({"ctrl+b"});
    ASSERT_TRUE(read("present", "Add to Pinboard").starts_with("present"));
    type("Work");
    screenshot("add-to-pinboard");
    keys({"Return"});
    EXPECT_TRUE(waitFor("SELECT count(*) FROM pinboard_clip JOIN pinboard ON pinboard.id = pinboard_clip.pinboard_id "
                        "WHERE pinboard.name = 'Work';",
                        "1\n"))
        << query("SELECT name FROM pinboard;");

    keys({"ctrl+shift+t"});
    ASSERT_TRUE(read("present", "Tags").starts_with("present"));
    type("work");
    screenshot("tags");
    keys({"Return"});
    EXPECT_TRUE(waitFor("SELECT count(*) FROM clip_tag JOIN tag ON tag.id = clip_tag.tag_id WHERE tag.name = 'work';", "1\n"))
        << query("SELECT name FROM tag;");

    type("type:te");
    EXPECT_EQ(read("present", "Type: Text"), "present");
    screenshot("suggestions");
    keys({"Tab"});
    EXPECT_EQ(read("present", "Type: Text"), "present") << "the chip of the query row";

    keys({"ctrl+shift+f"});
    EXPECT_EQ(read("present", "Filter tray"), "present");
    screenshot("filter-tray");
    keys({"Escape"});

    keys({"ctrl+slash"});
    EXPECT_EQ(read("present", "Next / previous region, Ctrl+Tab, Ctrl+Shift+Tab, F6, Shift+F6"), "present");
    screenshot("shortcut-sheet");
    keys({"Escape"});

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

} // namespace
} // namespace tavlo
