// The scope bar in the running application, as a user and a screen reader meet it: a library
// seeded through the storage layer with the pinboard "Ideas" holding two clips; under Openbox and
// the accessibility bus, Ctrl+Alt+V opens the panel, a click on the "Ideas" tab (found by its
// spoken name) switches the panel to the pinboard's two clips, and the tab's menu entry Duplicate
// leaves "Ideas Copy" in the library with a tab of its own; its entry Rename… opens the pinboard's
// editor in a popover under the tab, and Esc closes it while the panel stays open.
#include "AppProcess.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/OrganizationRepository.h"
#include "PalettePreference.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"

#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;

std::string contents(const fs::path& file)
{
    std::ifstream input(file);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

TEST(ScopeBarEndToEnd, ClickingAPinboardTabShowsItsClipsAndDuplicateAddsATab)
{
    testing::LibraryFixture library;
    {
        ClipRepository clips(library.database, library.blobs, library.time, library.sealer);
        OrganizationRepository organization(library.database, library.blobs, library.time);
        std::vector<ClipID> ids;
        for (const std::string text : {"alpha for ideas", "beta for ideas"})
            ids.push_back(syncWait(clips.ingest(testing::textCopy(text))).summary.id);
        const Pinboard ideas{PinboardID(UUID::random()), "Ideas", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual};
        syncWait(organization.savePinboard(ideas));
        syncWait(organization.addClips(ids, ideas.id, std::nullopt));
    }
    library.close();
    const fs::path data = library.folder.path();

    testing::TemporaryDirectory folder;
    for (const char* name : {"home", "config", "data", "cache", "runtime"})
        fs::create_directories(folder / name);
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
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
    const auto element = [&](const std::string& mode, const std::string& name) {
        const fs::path result = folder / "element.txt";
        testing::runProcess({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_element.py").string(), mode, name, result.string()},
                            testing::ProcessOptions{.environment = variables});
        return contents(result);
    };
    const auto clickAt = [&](const std::string& centre, const std::string& button) {
        std::istringstream point(centre);
        std::string x, y;
        point >> x >> y;
        ASSERT_EQ(server.runClient({"xdotool", "mousemove", "--sync", x, y, "click", button}).exitCode, 0);
    };

    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0);
    const std::string tab = element("centre", "Ideas, pinboard");
    ASSERT_EQ(tab.find("not found"), std::string::npos) << tab << app.errorOutput();
    clickAt(tab, "1");
    const std::string switched = element("centre", "Tavlo, Ideas, 2 clips");
    EXPECT_EQ(switched.find("not found"), std::string::npos) << switched;

    // The menu of a manual pinboard: Open, Rename…, Color, Icon, Assign Shortcut…, Sort By, then
    // the three bulk entries, Move Left, Move Right and Duplicate, the twelfth.
    clickAt(tab, "3");
    std::vector<std::string> keys{"xdotool", "key", "--delay", "60"};
    keys.insert(keys.end(), 12, "Down");
    keys.push_back("Return");
    ASSERT_EQ(server.runClient(keys).exitCode, 0);
    const fs::path database = data / "Support" / "Tavlo.sqlite";
    const auto copies = [&] {
        return testing::runProcess({"sqlite3", database.string(), "SELECT count(*) FROM pinboard WHERE name = 'Ideas Copy';"}).output;
    };
    EXPECT_TRUE(testing::waitInFolder(data / "Support", [&] { return copies() == "1\n"; })) << copies();
    const std::string copyTab = element("centre", "Ideas Copy, pinboard");
    EXPECT_EQ(copyTab.find("not found"), std::string::npos) << copyTab;

    const auto gone = [&](const std::string& name) {
        const fs::path result = folder / "gone.txt";
        testing::runProcess({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_gone.py").string(), name, result.string()},
                            testing::ProcessOptions{.environment = variables});
        return contents(result);
    };
    clickAt(element("centre", "Ideas, pinboard"), "3");
    ASSERT_EQ(server.runClient({"xdotool", "key", "--delay", "60", "Down", "Down", "Return"}).exitCode, 0);
    const std::string editor = element("centre", "Edit Pinboard");
    ASSERT_EQ(editor.find("not found"), std::string::npos) << editor << app.errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "key", "Escape"}).exitCode, 0);
    EXPECT_EQ(gone("Edit Pinboard"), "gone");
    EXPECT_EQ(element("centre", "Ideas Copy, pinboard").find("not found"), std::string::npos) << "the panel stays open";

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

} // namespace
} // namespace tavlo
