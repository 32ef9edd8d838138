// The Lifts and the preview pane in the running application, under Openbox, a private D-Bus
// session and the accessibility bus, on an isolated library with the default palette size (the
// pane shows). An isolated run keeps its settings in memory, so each case opens the panel and
// switches it to the palette with Ctrl+Alt+L, as a user would. Screenshots are left in
// "lift-screens" for looking.
// - "a", "b" and "c" copied with xclip, Shift+Down twice selects the three clips, Ctrl+Shift+M
//   raises the Merge Lift in the pane (a dialog named "Merge 3 clips" on the accessibility bus), a
//   click on "Comma" and one on "Save as Clip" store the merged clip, which sqlite3 reads joined by
//   ", ". Then Ctrl+I on a clip, a click in its note field, a typed note and Enter store the note;
//   the Info Lift is a dialog too.
// - Two copies, Shift+Down, Ctrl+Shift+M, Tab three times (from the line feed to the comma) and
//   Ctrl+S store the clips merged; then the divider at the clip list's right edge is dragged 100
//   points with xdotool: after the release the stored pane width keeps the list 100 points wider,
//   and a double click on the divider brings back the automatic width.
// - A 10,000-character clip: Ctrl+E (which the search field would take for the end of its line)
//   loads the whole text into the editor in the pane, a typed character and Ctrl+S store 10,001
//   characters, and the text as copied is kept as the original.
// - A link copied with a tracking parameter is stored cleaned; Super+Enter pastes it as it was
//   copied into the window in front.
#include "AppSession/AppProcess.h"
#include "PalettePreference.h"
#include "AppSession/Screenshot.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/PastingTestWindow.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;

class LiftsEndToEnd : public ::testing::Test {
protected:
    LiftsEndToEnd()
    {
        for (const char* name : {"home", "config", "data", "cache", "runtime"})
            fs::create_directories(folder / name);
        fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directories(screens);
        AppProcess::passSanitizerSettings(environment);
        bus.startService({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {{"DISPLAY", server.displayName()}});
        bus.waitForName("org.a11y.Bus");
        windowManager = std::make_unique<AppProcess>("/usr/bin/openbox", std::vector<std::string>{}, environment, folder.path());
        testing::storePaletteLayout(folder / "config");
        app = std::make_unique<AppProcess>(testing::programs::app().string(),
                                           std::vector<std::string>{"--data-dir", data.string(), "--skip-onboarding"}, environment,
                                           folder.path());
    }

    bool launched()
    {
        return testing::waitInFolder(data, [&] { return fs::exists(data / "launch.txt"); });
    }
    std::string query(const std::string& sql)
    {
        return testing::runProcess({"sqlite3", (data / "Support" / "Tavlo.sqlite").string(), sql}).output;
    }
    bool waitFor(const std::string& sql, const std::string& expected)
    {
        return testing::waitInFolder(data / "Support", [&] { return query(sql) == expected; });
    }
    // Runs one of the accessibility scripts beside this test and answers what it wrote.
    std::string atspi(const char* script, const std::vector<std::string>& arguments)
    {
        const fs::path result = folder / "atspi.txt";
        std::vector<std::string> command{"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo" / script).string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.push_back(result.string());
        const std::vector<std::pair<std::string, std::string>> variables(environment.begin(), environment.end());
        testing::runProcess(command, testing::ProcessOptions{.environment = variables});
        return testing::contentsOf(result);
    }
    void keys(std::vector<std::string> pressed)
    {
        pressed.insert(pressed.begin(), {"xdotool", "key", "--delay", "80"});
        ASSERT_EQ(server.runClient(pressed).exitCode, 0);
    }
    // The point of the named element's box that the accessibility script answers for `where`.
    std::pair<int, int> pointOf(const std::string& where, const std::string& name)
    {
        std::istringstream words(atspi("atspi_element.py", {where, name}));
        int x = 0;
        int y = 0;
        words >> x >> y;
        return {x, y};
    }
    void click(const std::string& name)
    {
        const auto [x, y] = pointOf("centre", name);
        ASSERT_GT(x, 0) << name;
        ASSERT_TRUE(server.movePointerTo(x, y));
        ASSERT_EQ(server.runClient({"xdotool", "click", "1"}).exitCode, 0);
    }
    // Ctrl+Alt+V opens the panel with the keyboard in its search field; Ctrl+Alt+L switches the
    // layout once, to the palette, for the rest of the run.
    void openPalette(bool switchesLayout = true)
    {
        keys({"ctrl+alt+v"});
        ASSERT_EQ(atspi("atspi_overlay.py", {"focused", "Search"}), "focused") << app->errorOutput();
        if (switchesLayout) {
            keys({"ctrl+alt+l"});
            ASSERT_GT(pointOf("centre", "Edit").first, 0) << "the palette's pane shows the focused clip's Edit button";
        }
    }
    // The right edge of the clip list once it differs from `before` (the layout may lag the input).
    int listEdge(int before)
    {
        int edge = 0;
        for (int attempt = 0; attempt < 20 && (edge == 0 || edge == before); ++attempt)
            edge = pointOf("right", "Clips").first;
        return edge;
    }
    void copy(const std::string& text)
    {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(waitFor("SELECT count(*) FROM clip WHERE preview_text = '" + text + "';", "1\n")) << app->errorOutput();
    }
    void screenshot(const std::string& name) { testing::saveScreenshot(server, screens / (name + ".png")); }
    void quit()
    {
        app->signal(SIGTERM);
        EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
    }

    testing::TemporaryDirectory folder;
    const fs::path data = folder / "D";
    const fs::path screens = fs::current_path() / "lift-screens";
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
    std::unique_ptr<AppProcess> windowManager;
    std::unique_ptr<AppProcess> app;
};

TEST_F(LiftsEndToEnd, MergeWithACommaAndNoteAClipFromTheKeyboardAndPointer)
{
    ASSERT_TRUE(launched()) << app->errorOutput();
    for (const std::string text : {"a", "b", "c"})
        copy(text);

    openPalette();
    keys({"shift+Down", "shift+Down", "ctrl+shift+m"});
    // The Lift is a dialog named by its title; the title itself is read as a heading.
    EXPECT_EQ(atspi("atspi_role.py", {"Merge 3 clips"}), "dialog, heading") << app->errorOutput();
    click("Comma");
    screenshot("merge");
    click("Save as Clip");
    EXPECT_TRUE(waitFor("SELECT count(*) FROM clip WHERE length(preview_text) = 7 AND preview_text LIKE '_, _, _' "
                        "AND preview_text LIKE '%a%' AND preview_text LIKE '%b%' AND preview_text LIKE '%c%';",
                        "1\n"))
        << query("SELECT preview_text FROM clip;") << app->errorOutput();

    keys({"Escape", "ctrl+i"});
    EXPECT_TRUE(atspi("atspi_role.py", {"Info"}).starts_with("dialog")) << app->errorOutput();
    click("Add a note");
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "80", "remember milk"}).exitCode, 0);
    screenshot("info");
    keys({"Return"});
    EXPECT_TRUE(waitFor("SELECT count(*) FROM clip WHERE note = 'remember milk';", "1\n")) << query("SELECT preview_text, note FROM clip;");
    quit();
}

TEST_F(LiftsEndToEnd, MergeInThePaneByKeysAndDragTheDividerToStoreThePaneWidth)
{
    ASSERT_TRUE(launched()) << app->errorOutput();
    for (const std::string text : {"north", "south"})
        copy(text);

    openPalette();
    keys({"shift+Down", "ctrl+shift+m"});
    EXPECT_EQ(atspi("atspi_role.py", {"Merge 2 clips"}), "dialog, heading") << app->errorOutput();
    keys({"Tab", "Tab", "Tab"});
    screenshot("pane-merge");
    keys({"ctrl+s"});
    EXPECT_TRUE(waitFor("SELECT count(*) FROM clip WHERE preview_text IN ('south, north', 'north, south');", "1\n"))
        << query("SELECT preview_text FROM clip;") << app->errorOutput();

    // The Lift has closed; the divider stands at the right edge of the clip list.
    const auto [x, y] = pointOf("right", "Clips");
    ASSERT_GT(x, 0) << app->errorOutput();
    screenshot("pane");
    ASSERT_TRUE(server.movePointerTo(x, y));
    ASSERT_EQ(server.runClient({"xdotool", "mousedown", "1"}).exitCode, 0);
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(server.movePointerTo(x + 20 * step, y));
    ASSERT_EQ(server.runClient({"xdotool", "mouseup", "1"}).exitCode, 0);
    screenshot("pane-dragged");
    // Once the drag ends the palette drops its live width: the list keeps the new width only
    // through the stored pane width.
    const int dragged = listEdge(x);
    EXPECT_NEAR(dragged, x + 100, 2) << app->errorOutput();

    ASSERT_TRUE(server.movePointerTo(dragged, y));
    ASSERT_EQ(server.runClient({"xdotool", "click", "--repeat", "2", "--delay", "60", "1"}).exitCode, 0);
    EXPECT_NEAR(listEdge(dragged), x, 2) << "a double click returns to the automatic width";
    quit();
}

TEST_F(LiftsEndToEnd, EditALongClipInThePaneAndKeepItsOriginal)
{
    ASSERT_TRUE(launched()) << app->errorOutput();
    const std::string text = std::string(9'990, 'x') + "0123456789";
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
    ASSERT_TRUE(waitFor("SELECT text_length FROM clip;", "10000\n")) << query("SELECT text_length FROM clip;") << app->errorOutput();

    openPalette();
    keys({"ctrl+e"});
    // The header counts the whole text once it is loaded (a draft typed before would not be saved);
    // the editor has the keyboard.
    // The session runs in the C locale, which groups no digits.
    EXPECT_GT(pointOf("prefix", "1 word \u00B7 10000 characters").first, 0) << app->errorOutput();
    keys({"exclam"});
    screenshot("edit");
    keys({"ctrl+s"});
    EXPECT_TRUE(waitFor("SELECT text_length FROM clip;", "10001\n")) << query("SELECT text_length FROM clip;") << app->errorOutput();
    EXPECT_EQ(query("SELECT count(*) FROM clip_original WHERE byte_size = 10000;"), "1\n") << "the text as copied is kept";
    quit();
}

TEST_F(LiftsEndToEnd, SuperEnterPastesACleanedLinkAsItWasCopied)
{
    testing::PastingTestWindow editor(server.displayName(), "UTF8_STRING", testing::PastingTestWindow::Placement::managed);
    ASSERT_TRUE(launched()) << app->errorOutput();
    const std::string copied = "https://example.com/page?utm_source=news&id=7";
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, copied).exitCode, 0);
    ASSERT_TRUE(waitFor("SELECT count(*) FROM clip WHERE kind = 'link';", "1\n"))
        << query("SELECT kind, preview_text FROM clip;") << app->errorOutput();
    EXPECT_EQ(query("SELECT preview_text FROM clip;"), "https://example.com/page?id=7\n") << "stored cleaned";

    server.runClient({"xdotool", "windowactivate", "--sync", std::to_string(editor.window())});
    openPalette();
    keys({"super+Return"});
    const std::optional<testing::PastingTestWindow::Paste> paste = editor.nextPaste();
    ASSERT_TRUE(paste) << "nothing was pasted: " << app->errorOutput();
    EXPECT_EQ(paste->content, copied);
    quit();
}

} // namespace
} // namespace tavlo
