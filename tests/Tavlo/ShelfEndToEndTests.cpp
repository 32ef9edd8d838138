// The shelf, the default layout, in the running application under Openbox, a private D-Bus
// session and the accessibility bus, on an isolated library with default preferences: three
// texts copied with xclip, Ctrl+Alt+V opens the shelf, a screen reader finds three clip buttons in
// "Clips", newest first from the left; a right click on the second card and its menu's Copy put
// that text on the clipboard; Ctrl+Alt+L switches to the palette and back.
#include "AppProcess.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(ShelfEndToEnd, ThreeCopiesShowAsCardsNewestFirstTheSecondCopiesFromItsMenuAndTheLayoutSwitches)
{
    testing::TemporaryDirectory folder;
    for (const char* name : {"home", "config", "data", "cache", "runtime"})
        fs::create_directories(folder / name);
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path data = folder / "D";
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
    AppProcess app(testing::programs::app().string(), {"--data-dir", data.string(), "--skip-onboarding"}, environment, folder.path());
    ASSERT_TRUE(testing::waitInFolder(data, [&] { return fs::exists(data / "launch.txt"); })) << app.errorOutput();

    std::vector<std::pair<std::string, std::string>> variables(environment.begin(), environment.end());
    const fs::path database = data / "Support" / "Tavlo.sqlite";
    const auto stored = [&](const std::string& text) {
        return testing::waitInFolder(data / "Support", [&] {
            return testing::runProcess({"sqlite3", database.string(), "SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + text + "';"}).output
                   == "1\n";
        });
    };
    const std::vector<std::string> texts{"first shelf text", "second shelf text", "third shelf text"};
    for (const std::string& text : texts) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(stored(text)) << app.errorOutput();
    }
    const auto cards = [&](int count) {
        const fs::path result = folder / "cards.txt";
        testing::runProcess({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_panel.py").string(), "cards", std::to_string(count), result.string()},
                            testing::ProcessOptions{.environment = variables});
        return testing::contentsOf(result);
    };

    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0);
    const std::string read = cards(3);
    const std::vector<std::string> shown = linesOf(read);
    ASSERT_EQ(shown.size(), 3U) << read << app.errorOutput();
    EXPECT_NE(shown[0].find("third shelf text"), std::string::npos) << read;
    EXPECT_NE(shown[1].find("second shelf text"), std::string::npos) << read;
    EXPECT_NE(shown[2].find("first shelf text"), std::string::npos) << read;

    // The second card's menu: Paste, Paste as Plain Text, Paste and Keep Open, then Copy.
    std::istringstream centre(shown[1].substr(shown[1].rfind('|') + 1));
    std::string x, y;
    centre >> x >> y;
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "--sync", x, y, "click", "3"}).exitCode, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(server.runClient({"xdotool", "key", "--delay", "80", "Down", "Down", "Down", "Down", "Return"}).exitCode, 0);
    std::string clipboard;
    for (int attempt = 0; attempt < 50 && clipboard != "second shelf text"; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        clipboard = server.runClient({"xclip", "-selection", "clipboard", "-o"}).output;
    }
    EXPECT_EQ(clipboard, "second shelf text") << app.errorOutput();

    // Ctrl+Alt+L in the panel opened anew: the palette, then the shelf again.
    ASSERT_EQ(server.runClient({"xdotool", "key", "Escape"}).exitCode, 0);
    const auto layout = [&](const char* expected) {
        const fs::path result = folder / "layout.txt";
        testing::runProcess({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_panel.py").string(), "layout", "3", expected, "shelf text", result.string()},
                            testing::ProcessOptions{.environment = variables});
        return testing::contentsOf(result);
    };
    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0);
    ASSERT_EQ(layout("shelf"), "shelf") << app.errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+l"}).exitCode, 0);
    EXPECT_EQ(layout("palette"), "palette") << app.errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+l"}).exitCode, 0);
    EXPECT_EQ(layout("shelf"), "shelf") << app.errorOutput();

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

} // namespace
} // namespace tavlo
