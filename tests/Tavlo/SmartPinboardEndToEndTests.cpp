// The smart-rule editor in the running application: two texts and a link copied with xclip; under
// Openbox and the accessibility bus, Ctrl+Alt+V opens the panel, the scope bar's add button (found
// by its spoken name) and its menu's "New Smart Pinboard…" open the editor, the Type row's
// menu takes Link from the keyboard, the footer counts one clip, Enter saves, and the library
// holds the new smart pinboard with its rule while the panel shows its clip.
#include "AppProcess.h"
#include "PalettePreference.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;

TEST(SmartPinboardEndToEnd, ARuleFilledWithTheKeyboardSavesASmartPinboardThePanelShows)
{
    testing::TemporaryDirectory folder;
    for (const char* name : {"home", "config", "data", "cache", "runtime", "library"})
        fs::create_directories(folder / name);
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path data = folder / "library";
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

    const fs::path database = data / "Support" / "Tavlo.sqlite";
    const auto query = [&](const std::string& sql) { return testing::runProcess({"sqlite3", database.string(), sql}).output; };
    const std::vector<std::string> copies{"first plain text", "second plain text", "https://example.org/smart-rules"};
    for (std::size_t index = 0; index < copies.size(); ++index) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, copies[index]).exitCode, 0);
        const std::string expected = std::to_string(index + 1) + "\n";
        ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return query("SELECT count(*) FROM clip;") == expected; })) << app.errorOutput();
    }

    std::vector<std::pair<std::string, std::string>> variables(environment.begin(), environment.end());
    const auto element = [&](const std::string& name) {
        const fs::path result = folder / "element.txt";
        testing::runProcess({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_element.py").string(), "centre", name, result.string()},
                            testing::ProcessOptions{.environment = variables});
        return testing::contentsOf(result);
    };
    const auto clickOn = [&](const std::string& name) {
        const std::string centre = element(name);
        ASSERT_EQ(centre.find("not found"), std::string::npos) << name << ": " << centre << app.errorOutput();
        std::istringstream point(centre);
        std::string x, y;
        point >> x >> y;
        ASSERT_EQ(server.runClient({"xdotool", "mousemove", "--sync", x, y, "click", "1"}).exitCode, 0);
    };

    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0);
    // The add button's menu: New Pinboard…, then New Smart Pinboard….
    clickOn("New Pinboard or Smart Pinboard");
    ASSERT_EQ(server.runClient({"xdotool", "key", "--delay", "80", "Down", "Down", "Return"}).exitCode, 0);
    // The Type row's menu: Text, Rich Text, then Link.
    clickOn("Choose…");
    ASSERT_EQ(server.runClient({"xdotool", "key", "--delay", "80", "Down", "Down", "Down", "Return"}).exitCode, 0);
    const std::string counted = element("Preview: 1 clips match");
    ASSERT_EQ(counted.find("not found"), std::string::npos) << counted << app.errorOutput();
    // Clicked rather than Return: the type's menu may still hold Qt's focus as it closes.
    clickOn("Save");

    const auto rule = [&] { return query("SELECT rule_json FROM pinboard WHERE deleted_at IS NULL AND rule_json IS NOT NULL;"); };
    EXPECT_TRUE(testing::waitInFolder(data / "Support", [&] { return rule() == "{\"all\":{\"_0\":[{\"kind\":{\"_0\":\"link\"}}]}}\n"; })) << rule();
    const std::string shown = element("Tavlo, Link, 1 clip");
    EXPECT_EQ(shown.find("not found"), std::string::npos) << shown;

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

} // namespace
} // namespace tavlo
