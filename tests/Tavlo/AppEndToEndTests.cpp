// The real tavlo-app under a private X server and session bus, with HOME and the XDG folders in a
// temporary folder: the self-test, help, version and refused command lines, a refused start
// without a display or with one that does not answer, an isolated launch that captures a copy and
// answers the command-line tool, the panel opened by its shortcut at the palette's size, the peek
// strip as a screen reader reads it, a second start handing over and the first opening Settings
// (also with its icon in a tray), the tray icon's menu pasting into the window in front and
// Alt+click pausing capture, the item on a StatusNotifierItem tray, the orderly
// stop on SIGTERM, the check after a killed run, a stop during recognition after a killed run with
// large copies, a thousand copies in quick succession, the panel probe, damaged libraries answered
// on the recovery window, and the tool's paste into a real xterm, and pinboards reordered and
// renamed in Settings.
#include "AppSession/AppProcess.h"
#include "AppSession/AppSession.h"
#include "AppSession/Screenshot.h"
#include "Platform/Desktop/X11KeyGrabber.h"
#include "TavloAppCore/AppLanguageOverride.h"
#include "TavloSettings/UserDefaults.h"
#include "TestSupport/BuiltPrograms.h"
#include "TitledWindowWatch.h"
#include "TavloPanelUI/PeekStripView.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/MiniWindowManager.h"
#include "TestSupport/PastingTestWindow.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/WindowGrab.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <regex>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;

const std::string appProgram = testing::programs::app().string();
const std::string toolProgram = testing::programs::tool().string();

std::string contents(const fs::path& file)
{
    std::ifstream input(file);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream input(text);
    for (std::string line; std::getline(input, line);)
        result.push_back(line);
    return result;
}

// Every file under the folder whose name mentions Tavlo, in any letter case.
std::vector<fs::path> filesNamedForTavlo(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name.find("tavlo") != std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

// The mark names of a "launch.txt" line, in order: "launch to running: N ms after process start
// (main N, services N, ...)".
std::vector<std::string> markNames(const std::string& text)
{
    const std::string prefix = "launch to running: ";
    const auto open = text.find(" ms after process start (");
    if (text.rfind(prefix, 0) != 0 || open == std::string::npos || !text.ends_with(")\n"))
        return {};
    std::vector<std::string> names;
    std::istringstream marks(text.substr(text.find('(') + 1, text.size() - text.find('(') - 3));
    for (std::string mark; std::getline(marks, mark, ',');) {
        std::istringstream parts(mark);
        std::string name;
        long milliseconds = -1;
        parts >> name >> milliseconds;
        if (milliseconds < 0)
            return {};
        names.push_back(name);
    }
    return names;
}

// A sample that shows its key ("design.selftest.sample") names a catalogue that was not found.
bool showsAKey(const std::string& line)
{
    static const std::regex key(R"(^[A-Za-z ]+: [a-z]+(\.[A-Za-z]+)+$)");
    return std::regex_match(line, key);
}

TEST(AppSelfTest, PrintsElevenLinesWithoutADisplayAndFollowsTheLanguage)
{
    testing::TemporaryDirectory folder;
    AppProcess::Environment environment{{"HOME", folder.path()}, {"LANG", "C.UTF-8"}};
    AppProcess::passSanitizerSettings(environment);
    {
        // Other options beside the switch are not even read: no data folder is made.
        AppProcess run(appProgram, {"--data-dir", folder / "D", "--selftest"}, environment, folder.path());
        ASSERT_EQ(run.waitForExit(), 0);
        const auto printed = lines(run.output());
        ASSERT_EQ(printed.size(), 11u) << run.output();
        EXPECT_EQ(printed[0], "language: en");
        EXPECT_EQ(printed[2], "Tavlo windows: Settings \xC2\xB7 Privacy Ledger");
        EXPECT_EQ(printed[6], "TavloPreviews: The previews catalogue is in English.");
        EXPECT_EQ(printed[8], "TavloSettingsUI: The settings catalogue is in English.");
        EXPECT_EQ(printed[10], "TavloMenuBarUI: The menu-bar catalogue is in English.");
        EXPECT_EQ(printed[4], "TavloAutomation: The automation catalogue is in English.");
        EXPECT_EQ(std::ranges::count_if(printed, showsAKey), 0) << run.output();
        EXPECT_FALSE(fs::exists(folder / "D"));
    }
    environment["LANGUAGE"] = "tr";
    AppProcess turkish(appProgram, {"--selftest"}, environment, folder.path());
    ASSERT_EQ(turkish.waitForExit(), 0);
    EXPECT_EQ(lines(turkish.output()).front(), "language: tr");
    EXPECT_EQ(lines(turkish.output()).at(8), "TavloSettingsUI: Ayarlar katalo\u011Fu T\u00FCrk\u00E7e.");
    environment.erase("LANGUAGE");
    environment["LANG"] = "tr_TR.UTF-8";
    AppProcess previewsInTurkish(appProgram, {"--selftest"}, environment, folder.path());
    ASSERT_EQ(previewsInTurkish.waitForExit(), 0);
    const auto printedInTurkish = lines(previewsInTurkish.output());
    ASSERT_EQ(printedInTurkish.size(), 11u) << previewsInTurkish.output();
    EXPECT_EQ(std::ranges::count_if(printedInTurkish, showsAKey), 0) << previewsInTurkish.output();
    EXPECT_EQ(printedInTurkish[4], "TavloAutomation: Otomasyon katalo\u011Fu T\u00FCrk\u00E7e.");
    EXPECT_EQ(printedInTurkish[5], "TavloDesign: Tasar\u0131m katalo\u011Fu T\u00FCrk\u00E7e.");
    EXPECT_EQ(printedInTurkish[6], "TavloPreviews: \u00D6nizleme katalo\u011Fu T\u00FCrk\u00E7e.");
    EXPECT_EQ(printedInTurkish[10], "TavloMenuBarUI: Men\u00FC \u00E7ubu\u011Fu katalo\u011Fu T\u00FCrk\u00E7e.");

    // Turkish chosen in Settings over an English locale: every catalogue follows the choice.
    AppLanguageOverride(std::make_shared<UserDefaults>(folder / ".config" / "com.pemtar.Tavlo")).setLanguage("tr");
    environment["LANG"] = "en_US.UTF-8";
    AppProcess chosenTurkish(appProgram, {"--selftest"}, environment, folder.path());
    ASSERT_EQ(chosenTurkish.waitForExit(), 0);
    EXPECT_EQ(lines(chosenTurkish.output()), lines(previewsInTurkish.output()));
}

TEST(AppStart, WithoutADisplaySaysSoInOneLineAndCreatesNothing)
{
    testing::TemporaryDirectory folder;
    AppProcess::Environment environment{{"HOME", folder / "home"}};
    AppProcess::passSanitizerSettings(environment);
    AppProcess run(appProgram, {"--data-dir", folder / "D"}, environment, folder.path());
    ASSERT_EQ(run.waitForExit(), 1);
    EXPECT_EQ(lines(run.errorOutput()).size(), 1u) << run.errorOutput();
    EXPECT_NE(run.errorOutput().find("DISPLAY"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "D"));
    EXPECT_FALSE(fs::exists(folder / "home"));
}

// Asking for help or the version, or a command line it cannot use, starts nothing: not even on
// an X display that answers, so that a run meant to be isolated never opens the real history. A
// display that is set but does not answer is said so in one line, before the toolkit could abort.
TEST(AppStart, HelpVersionARefusedCommandLineAndAnUnansweredDisplayStartNothing)
{
    testing::TemporaryDirectory folder;
    testing::XvfbServer server;
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string display;
        int exitCode;
        std::string output; // how standard output starts
        std::string errorOutput; // how standard error starts
    };
    const Case cases[] = {
        {"help", {"--help"}, server.displayName(), 0, "Usage: tavlo-app ", ""},
        {"version", {"--version"}, server.displayName(), 0, "tavlo-app ", ""},
        {"unknown option", {"--bogus"}, server.displayName(), 2, "", "tavlo-app: unknown option \"--bogus\"\n\nUsage: "},
        // The self-test switch is matched exactly; anything like it is no option.
        {"self-test with a value", {"--selftest=1"}, server.displayName(), 2, "", "tavlo-app: unknown option \"--selftest=1\""},
        {"self-test in capitals", {"--SELFTEST"}, server.displayName(), 2, "", "tavlo-app: unknown option \"--SELFTEST\""},
        {"data folder without a value", {"--data-dir"}, server.displayName(), 2, "", "tavlo-app: --data-dir needs a folder\n\nUsage: "},
        {"empty data folder", {"--data-dir", ""}, server.displayName(), 2, "", "tavlo-app: --data-dir needs a folder\n\nUsage: "},
        {"own selection without a data folder",
         {"--pasteboard", "P"},
         server.displayName(),
         2,
         "",
         "tavlo-app: --pasteboard needs --data-dir FOLDER (or TAVLO_DATA_DIR)"},
        {"unanswered display",
         {"--data-dir", (folder / "D").string()},
         ":65000",
         1,
         "",
         "tavlo-app: no X display: cannot connect to \":65000\""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        AppProcess::Environment environment{{"HOME", folder / "home"}, {"DISPLAY", testCase.display}, {"LANG", "C.UTF-8"}};
        AppProcess::passSanitizerSettings(environment);
        AppProcess run(appProgram, testCase.arguments, environment, folder.path());
        ASSERT_EQ(run.waitForExit(), testCase.exitCode) << run.errorOutput();
        EXPECT_TRUE(run.output().starts_with(testCase.output)) << run.output();
        EXPECT_TRUE(run.errorOutput().starts_with(testCase.errorOutput)) << run.errorOutput();
        if (testCase.exitCode == 1) {
            EXPECT_EQ(lines(run.errorOutput()).size(), 1u) << run.errorOutput();
        }
        EXPECT_FALSE(fs::exists(folder / "D"));
        EXPECT_FALSE(fs::exists(folder / "home")) << "nothing of the user's profile is touched";
    }
}

class AppEndToEndTest : public testing::AppSession {
protected:
    // One run that captures the text and quits cleanly.
    void runOnceCapturing(const std::string& text)
    {
        auto app = start();
        ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return countOfText(text) == "1\n"; })) << app->errorOutput();
        app->signal(SIGTERM);
        ASSERT_EQ(app->waitForExit(), 0) << app->errorOutput();
    }

    // Focuses a window of the program and types a key into it through the server, as a user would.
    void pressKey(std::uint32_t window, const std::string& key)
    {
        const testing::ProcessResult focus = server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(window)});
        ASSERT_EQ(focus.exitCode, 0) << "focusing window " << window << " for " << key << ": " << focus.errorOutput;
        ASSERT_EQ(server.runClient({"xdotool", "key", key}).exitCode, 0);
    }
};

TEST_F(AppEndToEndTest, AnIsolatedRunCapturesAnswersHandsOverAndQuitsCleanly)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    EXPECT_EQ(markNames(contents(data / "launch.txt")),
              (std::vector<std::string>{"main", "services", "models", "ipc", "menuBar", "panel", "hotkeys", "capture"}))
        << contents(data / "launch.txt");

    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied for the end-to-end test").exitCode, 0);
    EXPECT_TRUE(testing::waitInFolder(data / "Support", [&] { return countOfText("copied for the end-to-end test") == "1\n"; }))
        << app->errorOutput();

    const testing::ProcessResult ping = run({toolProgram, "--data-dir", data.string(), "ping"});
    EXPECT_EQ(ping.exitCode, 0) << ping.output << ping.errorOutput;

    // The sound output and the phone number matcher are loaded when first needed: a launch and a
    // copy that need neither map none of their libraries; classifying a text that may hold a
    // number loads the matcher alone.
    const auto mapped = [&](const char* library) {
        return contents(fs::path("/proc") / std::to_string(app->pid()) / "maps").find(library) != std::string::npos;
    };
    for (const char* library : {"libQt6Multimedia", "tavlo-sound-output", "libphonenumber", "tavlo-phone-numbers"})
        EXPECT_FALSE(mapped(library)) << library;
    const std::string number = "Ring the front desk\n+90 (532) 123 45 67";
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, number).exitCode, 0);
    EXPECT_TRUE(testing::waitInFolder(data / "Support", [&] { return countOfText(number) == "1\n"; })) << app->errorOutput();
    EXPECT_TRUE(mapped("tavlo-phone-numbers"));
    EXPECT_TRUE(mapped("libphonenumber"));
    EXPECT_FALSE(mapped("libQt6Multimedia"));

    testing::TitledWindowWatch windows(server.displayName());
    ASSERT_EQ(windows.waitForWindow("Settings", std::chrono::milliseconds(0)), std::nullopt);
    const auto before = std::chrono::steady_clock::now();
    auto second = start();
    EXPECT_EQ(second->waitForExit(), 0) << second->errorOutput();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10)) << "the second start hands over at once";
    EXPECT_TRUE(windows.waitForWindow("Settings")) << windows.viewableTitles() << app->errorOutput();

    app->signal(SIGTERM);
    ASSERT_EQ(app->waitForExit(), 0) << app->errorOutput();
    EXPECT_NE(app->errorOutput().find("Tavlo quit cleanly"), std::string::npos) << app->errorOutput();
    EXPECT_EQ(app->errorOutput().find("Shutdown did not finish"), std::string::npos);
    // The library closes before the process ends, whatever held it last, so its log is copied
    // into the file and the file stands alone.
    EXPECT_EQ(app->errorOutput().find("The library was still in use"), std::string::npos) << app->errorOutput();
    EXPECT_FALSE(fs::exists(data / "Support" / ".running"));
    EXPECT_FALSE(fs::exists(data / "Support" / "Tavlo.sqlite-wal")) << app->errorOutput();
    EXPECT_EQ(query("PRAGMA quick_check;"), "ok\n");
    for (const char* place : {"home", "config", "data", "cache"})
        EXPECT_EQ(filesNamedForTavlo(folder / place), std::vector<fs::path>{}) << place;
}

// A link opened while Tavlo runs (the desktop entry starts "tavlo-app %u") reaches the running
// copy and does only what it says: capture pauses, and no Settings window comes up.
TEST_F(AppEndToEndTest, AStartWithALinkHandsItOverAndOpensNoWindow)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    testing::TitledWindowWatch windows(server.displayName());
    auto second = start({"tavlo://pause"});
    EXPECT_EQ(second->waitForExit(), 0) << second->errorOutput();
    const std::string paused = "SELECT count(*) FROM ledger_event WHERE kind = 'paused';";
    ASSERT_TRUE(waitForQuery(paused, "1\n")) << query(paused) << app->errorOutput();
    EXPECT_EQ(windows.waitForWindow("Settings", std::chrono::milliseconds(0)), std::nullopt) << windows.viewableTitles();
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// The panel opens in the layout its setting names: once the setting says palette, the shortcut
// opens the palette at its regular size.
TEST_F(AppEndToEndTest, TheShortcutOpensThePaletteAtItsRegularSizeWhenTheSettingSaysPalette)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(usePalette()) << app->errorOutput();
    testing::TitledWindowWatch windows(server.displayName());
    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0);
    const std::optional<std::uint32_t> panel = windows.waitForWindow("Tavlo");
    ASSERT_TRUE(panel) << windows.viewableTitles() << app->errorOutput();

    const std::string geometry = server.runClient({"xwininfo", "-id", std::to_string(*panel)}).output;
    EXPECT_NE(geometry.find("Width: 820\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Height: 500\n"), std::string::npos) << geometry;
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// The panel as a screen reader meets it, under Openbox with the accessibility bus: the shortcut
// held down shows the peek strip with the second clip, the older one, selected, in a window of
// the strip's size.
TEST_F(AppEndToEndTest, HoldingTheShortcutShowsThePeekStripWithTheSecondClipSelected)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    for (const std::string text : {"first", "second"}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return countOfText(text) == "1\n"; })) << app->errorOutput();
    }

    ASSERT_EQ(server.runClient({"xdotool", "keydown", "ctrl+alt+v"}).exitCode, 0);
    const fs::path result = folder / "peek.txt";
    const testing::ProcessResult reader =
        run({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_panel.py").string(), "peek", result.string()});
    EXPECT_TRUE(contents(result).starts_with("selected: first")) << contents(result) << reader.errorOutput << app->errorOutput();
    // The window takes the strip's own size, not the palette's it opened with.
    const std::string panel = server.runClient({"xdotool", "search", "--onlyvisible", "--class", "com.pemtar.Tavlo"}).output;
    ASSERT_FALSE(panel.empty()) << "no panel window is shown";
    const ui::Size strip = PeekStripView::preferredSize(2);
    const std::string geometry = server.runClient({"xwininfo", "-id", panel.substr(0, panel.find('\n'))}).output;
    EXPECT_NE(geometry.find("Width: " + std::to_string(static_cast<int>(strip.width)) + "\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Height: " + std::to_string(static_cast<int>(strip.height)) + "\n"), std::string::npos) << geometry;
    for (const char* key : {"v", "ctrl", "alt"})
        ASSERT_EQ(server.runClient({"xdotool", "keyup", key}).exitCode, 0);

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// Every opening by the shortcut is timed from the show to the panel's first frame: one
// "PanelOpen" interval that begins and ends, written to the run's log files.
TEST_F(AppEndToEndTest, EachOpeningByTheShortcutLogsOneEndedOpenInterval)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    const fs::path logs = data / "Caches" / "Logs";
    // The panel's own intervals; the window layer times its presentation under "perf".
    const auto marks = [&](const std::string& phase) {
        const std::string log = fs::exists(logs / "tavlo.jsonl") ? contents(logs / "tavlo.jsonl") : std::string();
        const std::string mark = R"("category":"Panel","level":"info","message":")" + phase + " PanelOpen #";
        std::size_t count = 0;
        for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
            ++count;
        return count;
    };
    testing::TitledWindowWatch windows(server.displayName());
    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0);
    ASSERT_TRUE(windows.waitForWindow("Tavlo")) << windows.viewableTitles() << app->errorOutput();
    ASSERT_TRUE(testing::waitInFolder(logs, [&] { return marks("end") == 1; })) << app->errorOutput();

    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0); // closes it again
    ASSERT_TRUE(windows.waitUntilGone("Tavlo")) << windows.viewableTitles();
    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0);
    ASSERT_TRUE(testing::waitInFolder(logs, [&] { return marks("end") == 2; })) << app->errorOutput();
    EXPECT_EQ(marks("begin"), 2u);
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// The tray icon, embedded in a tray of the XEmbed kind, is a visible top-level widget of its own;
// it is no window the user looks at, so a second start still brings up Settings.
TEST_F(AppEndToEndTest, WithItsIconInATrayASecondStartStillOpensSettings)
{
    testing::TitledWindowWatch windows(server.displayName());
    AppProcess tray("/usr/bin/trayer", {}, environment, folder.path());
    ASSERT_TRUE(windows.waitForWindow("panel")) << "the tray did not start: " << tray.errorOutput();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_EQ(windows.waitForWindow("Settings", std::chrono::milliseconds(0)), std::nullopt);

    auto second = start();
    EXPECT_EQ(second->waitForExit(), 0) << second->errorOutput();
    EXPECT_TRUE(windows.waitForWindow("Settings")) << windows.viewableTitles() << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// Settings as a user with a screen reader meets it, in an ordinary (not isolated) run, so the
// login item is really written: a second start opens the window; typing "login" into its search
// field lists General with the matching setting; Return paints the row's highlight; toggling
// "Launch at login" through the accessibility bus writes the autostart entry.
TEST_F(AppEndToEndTest, ASecondStartOpensSettingsWhereASearchFindsAndTogglesLaunchAtLogin)
{
    startAccessibility();
    const fs::path autostart = folder / "config" / "autostart";
    fs::create_directories(autostart);
    testing::TitledWindowWatch windows(server.displayName());
    AppProcess app(appProgram, {}, environment, folder.path());
    bus.waitForName("com.pemtar.Tavlo");
    // A first run in an ordinary home greets the user; a second start reopens Settings only while
    // no window of Tavlo is shown.
    if (const auto welcome = windows.waitForWindow("Welcome to Tavlo", std::chrono::seconds(20))) {
        windows.askToClose(*welcome);
        ASSERT_TRUE(windows.waitUntilGone("Welcome to Tavlo")) << app.errorOutput();
    }
    AppProcess second(appProgram, {}, environment, folder.path());
    EXPECT_EQ(second.waitForExit(), 0) << second.errorOutput();
    const auto window = windows.waitForWindow("Settings");
    ASSERT_TRUE(window) << windows.viewableTitles() << app.errorOutput();
    const std::string id = std::to_string(*window);

    ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", id}).exitCode, 0);
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "20", "login"}).exitCode, 0);
    const fs::path sidebar = folder / "sidebar.txt";
    const testing::ProcessResult reader =
        run({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_settings.py").string(), "sidebar", sidebar.string()});
    EXPECT_TRUE(contents(sidebar).starts_with("General, Launch at login\n"))
        << contents(sidebar) << reader.errorOutput << app.errorOutput();

    const auto screenshot = [&] { return server.runClient({"xwd", "-silent", "-id", id}).output; };
    const std::string before = screenshot();
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(server.runClient({"xdotool", "key", "Return"}).exitCode, 0);
    // The highlight stays 1.6 s; a few shots within that time must catch it drawn.
    bool highlighted = false;
    for (int shot = 0; shot < 10 && !highlighted; ++shot)
        highlighted = screenshot() != before;
    EXPECT_TRUE(highlighted) << "Return painted nothing";

    const fs::path toggled = folder / "toggled.txt";
    run({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_settings.py").string(), "toggle", "Launch at login",
         toggled.string()});
    EXPECT_EQ(contents(toggled), "checked\n");
    EXPECT_TRUE(testing::waitInFolder(autostart, [&] { return fs::exists(autostart / "com.pemtar.Tavlo.desktop"); })) << app.errorOutput();

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

// The tray item in a tray of the XEmbed kind, on a bus without a StatusNotifierItem watcher, with
// an editor-like window in front (a window manager names it active, as desktops do): the icon is
// drawn in the tray; after two copies, a click on the icon opens the menu, Escape closes it, Down
// and Return paste the newest copy into the window in front; Alt+click pauses capture, and the next
// copy is not stored.
TEST_F(AppEndToEndTest, TheTrayIconsMenuPastesTheLatestCopyAndAltClickPausesCapture)
{
    testing::TitledWindowWatch windows(server.displayName());
    testing::PastingTestWindow editor(server.displayName());
    testing::MiniWindowManager windowManager(server.displayName());
    windowManager.activate(editor.window());
    AppProcess tray("/usr/bin/trayer", {}, environment, folder.path());
    const std::optional<std::uint32_t> panel = windows.waitForWindow("panel");
    ASSERT_TRUE(panel) << "the tray did not start: " << tray.errorOutput();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();

    // The tray holds our icon alone, in its first slot, a square as high as the tray.
    const testing::XvfbServer::ClientResult geometry =
        server.runClient({"xdotool", "getwindowgeometry", "--shell", std::to_string(*panel)});
    ASSERT_EQ(geometry.exitCode, 0);
    std::map<std::string, int> shell;
    std::istringstream lines(geometry.output);
    for (std::string line; std::getline(lines, line);)
        if (const auto equals = line.find('='); equals != std::string::npos)
            shell[line.substr(0, equals)] = std::atoi(line.substr(equals + 1).c_str());
    ASSERT_GT(shell["WIDTH"], 0);
    const std::string x = std::to_string(shell["X"] + shell["HEIGHT"] / 2);
    const std::string y = std::to_string(shell["Y"] + shell["HEIGHT"] / 2);
    // The glyph's black ink shows in that slot.
    const testing::WindowGrab shot = testing::WindowGrab::ofWindow(server, std::to_string(*panel));
    int inked = 0;
    for (int row = 0; row < shot.height; ++row)
        for (int column = 0; column < std::min(shot.height, shot.width); ++column)
            inked += shot.pixel(column, row)[0] < 64 && shot.pixel(column, row)[1] < 64 && shot.pixel(column, row)[2] < 64;
    EXPECT_GT(inked, 10) << "no glyph in the tray";

    // The newest of two copies is the menu's first clip.
    const std::string text = "copied before the tray click";
    for (const std::string& copy : {std::string("copied earlier"), text}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, copy).exitCode, 0);
        ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return countOfText(copy) == "1\n"; })) << app->errorOutput();
    }

    ASSERT_TRUE(server.movePointerTo(std::stoi(x), std::stoi(y)));
    ASSERT_EQ(server.runClient({"xdotool", "click", "1"}).exitCode, 0);
    ASSERT_TRUE(windows.waitForWindow("Tavlo")) << "the menu did not open: " << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "key", "Escape"}).exitCode, 0);
    ASSERT_TRUE(windows.waitUntilGone("Tavlo")) << "the menu did not close";

    ASSERT_EQ(server.runClient({"xdotool", "click", "1"}).exitCode, 0);
    ASSERT_TRUE(windows.waitForWindow("Tavlo")) << "the menu did not open again: " << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "key", "Down", "Return"}).exitCode, 0);
    const std::optional<testing::PastingTestWindow::Paste> paste = editor.nextPaste();
    ASSERT_TRUE(paste) << "nothing was pasted: " << app->errorOutput();
    EXPECT_EQ(paste->content, text);
    EXPECT_EQ(paste->modifiers, testing::PastingTestWindow::controlMask);
    EXPECT_TRUE(windows.waitUntilGone("Tavlo")) << "the menu stayed open";

    const auto ledgerCount = [&](const std::string& kind) {
        return query("SELECT count(*) FROM ledger_event WHERE kind = '" + kind + "';");
    };
    // The click is handled only after Alt is let go of, as on a busy machine: what counts is what was
    // held when the user clicked.
    app->signal(SIGSTOP);
    const int altClicked = server.runClient({"xdotool", "keydown", "alt", "click", "1", "keyup", "alt"}).exitCode;
    app->signal(SIGCONT);
    ASSERT_EQ(altClicked, 0);
    ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return ledgerCount("paused") == "1\n"; }))
        << "Alt+click did not pause: " << app->errorOutput();
    EXPECT_EQ(windows.waitForWindow("Tavlo", std::chrono::milliseconds(0)), std::nullopt) << "Alt+click opens no menu";
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied while paused").exitCode, 0);
    ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return ledgerCount("skippedPaused") != "0\n"; })) << app->errorOutput();
    EXPECT_EQ(countOfText("copied while paused"), "0\n");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// On a desktop whose tray is a StatusNotifierItem host on the session bus (and no XEmbed tray), the
// item registers with the watcher; the host reads the spoken label as its tooltip and an inked
// picture in every size trays ask for; Activate, what a host sends for a left click, opens the menu.
TEST_F(AppEndToEndTest, OnAStatusNotifierTrayTheItemRegistersWithItsPicturesAndActivateOpensTheMenu)
{
    const fs::path watcher = folder / "watcher";
    fs::create_directories(watcher);
    const fs::path registrations = watcher / "registrations";
    bus.startMockTemplate((testing::sourceTree() / "tests/TestSupport/status_notifier_watcher.py").string(),
                          "org.kde.StatusNotifierWatcher", R"({"registrations": ")" + registrations.string() + R"("})");
    testing::TitledWindowWatch windows(server.displayName());
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    std::string item;
    ASSERT_TRUE(testing::waitInFolder(watcher,
                                      [&] {
                                          const std::vector<std::string> registered = lines(contents(registrations));
                                          item = registered.empty() ? std::string() : registered.front();
                                          return !item.empty();
                                      }))
        << "the item did not register: " << app->errorOutput();

    const std::string host = (testing::sourceTree() / "tests/TestSupport/status_notifier_host.py").string();
    const std::vector<std::string> described = lines(bus.run({"/usr/bin/python3", host, "describe", item}));
    ASSERT_EQ(described.size(), 2u);
    EXPECT_EQ(described[0], "tooltip: Tavlo: saving clips");
    std::set<int> inkedSizes;
    std::istringstream sizes(described[1].substr(described[1].find(':') + 1));
    for (int size = 0; sizes >> size;)
        inkedSizes.insert(size);
    for (const int size : {16, 22, 24, 32, 48})
        EXPECT_TRUE(inkedSizes.contains(size)) << size << " missing from " << described[1];

    bus.run({"/usr/bin/python3", host, "activate", item});
    ASSERT_TRUE(windows.waitForWindow("Tavlo")) << "the menu did not open: " << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "key", "Escape"}).exitCode, 0);
    EXPECT_TRUE(windows.waitUntilGone("Tavlo")) << "the menu did not close";

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

TEST_F(AppEndToEndTest, AKilledRunIsCheckedAtTheNextStart)
{
    auto killed = start();
    ASSERT_TRUE(waitForLaunch()) << killed->errorOutput();
    killed->signal(SIGKILL);
    EXPECT_EQ(killed->waitForExit(), std::nullopt);
    EXPECT_TRUE(fs::exists(data / "Support" / ".running"));

    fs::remove(data / "launch.txt");
    auto next = start();
    ASSERT_TRUE(waitForLaunch()) << next->errorOutput();
    // The check runs in the background after the launch; its line comes shortly after.
    std::string log;
    EXPECT_TRUE(waitUntil(
        [&] {
            log = next->errorOutput();
            return log.find("The library passed its integrity check after launch") != std::string::npos;
        },
        std::chrono::seconds(180)))
        << log;
    EXPECT_NE(log.find("Previous run did not quit cleanly"), std::string::npos) << log;
    next->signal(SIGINT);
    EXPECT_EQ(next->waitForExit(), 0) << next->errorOutput();
}

// An image (recognised on the recognition workers), a run of short texts, then large texts, one
// over the size limit, each replacing the last; the run is killed, and the next one is stopped
// just after it answered the tool, while it may still recognise the image: the stop ends with
// status 0, with no engine loading or unloading while the process exits. The large copies come
// last and are not waited for: under load their reads may time out, which this test is not about.
TEST_F(AppEndToEndTest, AStopAfterAKilledRunWithLargeCopiesAndAnImageEndsWithStatusZero)
{
    auto first = start();
    ASSERT_TRUE(waitForLaunch()) << first->errorOutput();
    const fs::path image = folder / "picture.png";
    ASSERT_EQ(run({"/usr/bin/python3", "-c",
                   "import struct, sys, zlib\n"
                   "w, h = 800, 600\n"
                   "rows = b''.join(b'\\0' + bytes((x * 7 + y) & 255 for x in range(w * 3)) for y in range(h))\n"
                   "chunk = lambda t, d: struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))\n"
                   "open(sys.argv[1], 'wb').write(b'\\x89PNG\\r\\n\\x1a\\n'"
                   " + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))"
                   " + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))\n",
                   image.string()})
                  .exitCode,
              0);
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-t", "image/png", "-i", image.string()}).exitCode, 0);
    ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] {
        return query("SELECT count(*) FROM representation WHERE type = 'public.png';") == "1\n";
    })) << first->errorOutput();
    for (int index = 0; index < 20; ++index)
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "short " + std::to_string(index)).exitCode, 0);
    ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return countOfText("short 19") == "1\n"; })) << first->errorOutput();
    for (const std::size_t mebibytes : {1, 10, 50, 120}) {
        const std::string line = "a line of a large copy, " + std::to_string(mebibytes) + " MiB in all\n";
        std::string text;
        text.reserve(mebibytes << 20);
        while (text.size() < mebibytes << 20)
            text += line;
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
    }
    first->signal(SIGKILL);
    EXPECT_EQ(first->waitForExit(), std::nullopt);

    fs::remove(data / "launch.txt");
    auto next = start();
    ASSERT_TRUE(waitForLaunch()) << next->errorOutput();
    const testing::ProcessResult history = run({toolProgram, "--data-dir", data.string(), "history", "--limit", "10000"});
    next->signal(SIGTERM);
    EXPECT_EQ(history.exitCode, 0) << history.errorOutput;
    EXPECT_EQ(next->waitForExit(), 0) << next->errorOutput();
    EXPECT_NE(next->errorOutput().find("Tavlo quit cleanly"), std::string::npos) << next->errorOutput();
}

// A thousand copies 20 ms apart, far faster than the poll's cadence (which alone keeps a few
// dozen): each change notice leads to a read of that copy, and the owner answers for every copy
// it made. A request that reaches the owner only after its next copy is given up, as it must be,
// since another owner would answer with the next copy's data; the release build keeps 998, this
// sanitizer build on a loaded machine 850 to 900, so the bound leaves room for that. The wait ends
// as soon as the bound is met: waiting for all thousand ran out its whole limit in every build
// that gives some up, and proved nothing more.
TEST_F(AppEndToEndTest, AThousandCopiesTwentyMillisecondsApartAreKept)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    const testing::ProcessResult burst = server.runClient(
        {"/usr/bin/python3", (testing::sourceTree() / "tests/TestSupport/burst_owner.py").string(), "--display", server.displayName(),
         "--selection", "CLIPBOARD", "--text", "burst copy", "--count", "1000", "--spacing-ms", "20"},
        {}, std::chrono::seconds(120));
    ASSERT_EQ(burst.exitCode, 0) << burst.errorOutput;

    constexpr int keptAtLeast = 800;
    const std::string keptCount = "SELECT count(*) FROM clip WHERE preview_text LIKE 'burst copy %';";
    int kept = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            kept = std::atoi(query(keptCount).c_str());
            return kept >= keptAtLeast;
        },
        std::chrono::seconds(60)))
        << kept << " of 1000 kept" << app->errorOutput();
    // The stop is no part of the rate: it comes once the application has stored what it read, as
    // the count holding still for a few seconds tells, so that it meets a quiet application.
    std::string stored = query(keptCount);
    auto stillSince = std::chrono::steady_clock::now();
    waitUntil(
        [&] {
            if (std::string now = query(keptCount); now != stored) {
                stored = std::move(now);
                stillSince = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - stillSince >= std::chrono::seconds(3);
        },
        std::chrono::seconds(60));
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

TEST_F(AppEndToEndTest, ThePanelProbeWritesItsFiguresAndASnapshotAndTheRunGoesOn)
{
    environment["TAVLO_PANEL_PROBE"] = "3";
    environment["TAVLO_PANEL_PROBE_DELAY"] = "0";
    environment["TAVLO_PANEL_SNAPSHOT"] = (data / "panel.png").string();
    auto app = start();
    const fs::path figures = data / "panel-probe.txt";
    ASSERT_TRUE(testing::waitInFolder(data, [&] { return lines(contents(figures)).size() == 2; })) << app->errorOutput();

    const auto written = lines(contents(figures));
    EXPECT_EQ(written[0].rfind("panel first frame over 3 opens: median ", 0), 0u) << written[0];
    std::istringstream inOrder(written[1]);
    std::string heading;
    std::vector<double> durations;
    std::getline(inOrder, heading, ':');
    for (double duration = 0; inOrder >> duration;)
        durations.push_back(duration);
    EXPECT_EQ(heading, "in order (ms)");
    EXPECT_EQ(durations.size(), 3u) << written[1];
    EXPECT_NE(app->errorOutput().find("Panel snapshot written: true"), std::string::npos) << app->errorOutput();
    EXPECT_EQ(contents(data / "panel.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

TEST_F(AppEndToEndTest, ADamagedLibraryWaitsOnTheRecoveryWindowAndStartingEmptySetsItAside)
{
    // A sound library of a few pages, cut short: its header promises more pages than the file has.
    const fs::path library = data / "Support" / "Tavlo.sqlite";
    fs::create_directories(library.parent_path());
    ASSERT_EQ(run({"sqlite3", library.string(),
                   "CREATE TABLE clip(id INTEGER PRIMARY KEY, text TEXT);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO clip(text) SELECT printf('clip number %d', i) FROM n;"})
                  .exitCode,
              0);
    fs::resize_file(library, fs::file_size(library) / 2 + 100);
    const std::string damaged = contents(library);

    testing::TitledWindowWatch windows(server.displayName());
    auto app = start();
    const auto recoveryWindow = windows.waitForWindow("Tavlo");
    ASSERT_TRUE(recoveryWindow) << windows.viewableTitles() << app->errorOutput();
    EXPECT_NE(app->errorOutput().find("The library failed its launch check (damaged)"), std::string::npos) << app->errorOutput();
    EXPECT_EQ(contents(library), damaged) << "the library is left as it was while the user chooses";
    EXPECT_FALSE(fs::exists(data / "launch.txt"));

    // Tab reaches Quit, Repair (the default), then Start Empty.
    pressKey(*recoveryWindow, "Tab");
    pressKey(*recoveryWindow, "Tab");
    pressKey(*recoveryWindow, "Tab");
    pressKey(*recoveryWindow, "space");
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();

    EXPECT_NE(app->errorOutput().find("Started with an empty library; the damaged one is kept in Backups"), std::string::npos)
        << app->errorOutput();
    std::vector<fs::path> setAside;
    for (const auto& entry : fs::directory_iterator(data / "Support" / "Backups"))
        setAside.push_back(entry.path());
    ASSERT_EQ(setAside.size(), 1u);
    const std::string name = setAside.front().filename().string();
    EXPECT_TRUE(name.starts_with("Tavlo-damaged-") && name.ends_with(".sqlite")) << name;
    EXPECT_EQ(contents(setAside.front()), damaged);
    EXPECT_EQ(query("SELECT count(*) FROM clip;"), "0\n");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// Pages damaged in the middle of the file after a clean quit pass the quick check of the launch;
// the library fails as it is opened, and the user is offered the backup all the same.
TEST_F(AppEndToEndTest, PagesDamagedAfterACleanQuitLeadToTheRecoveryWindowAndTheBackupIsRestored)
{
    ASSERT_NO_FATAL_FAILURE(runOnceCapturing("kept in the backup"));
    const fs::path library = data / "Support" / "Tavlo.sqlite";
    fs::create_directories(data / "Support" / "Backups");
    fs::copy_file(library, data / "Support" / "Backups" / "Tavlo-2026-01-02-030405.sqlite");
    fs::remove(data / "launch.txt");

    // 100 pages overwritten, the schema's own pages spared: the file's size and schema stay sound.
    ASSERT_EQ(query("CREATE TABLE filler(bytes BLOB);"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                    "INSERT INTO filler SELECT randomblob(3000) FROM n;"),
              "");
    const std::size_t pageSize = std::stoul(query("PRAGMA page_size;"));
    const std::vector<std::string> pages =
        lines(query("SELECT DISTINCT pageno FROM dbstat WHERE name <> 'sqlite_schema' ORDER BY pageno LIMIT 100;"));
    ASSERT_EQ(pages.size(), 100u);
    {
        std::fstream file(library, std::ios::in | std::ios::out | std::ios::binary);
        const std::string garbage(pageSize, '\xA5');
        for (const std::string& page : pages) {
            file.seekp(static_cast<std::streamoff>((std::stoul(page) - 1) * pageSize));
            file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        }
        ASSERT_TRUE(file.good());
    }

    testing::TitledWindowWatch windows(server.displayName());
    auto app = start();
    const auto recoveryWindow = windows.waitForWindow("Tavlo");
    ASSERT_TRUE(recoveryWindow) << windows.viewableTitles() << app->errorOutput();
    EXPECT_NE(app->errorOutput().find("The library is damaged: "), std::string::npos) << app->errorOutput();
    EXPECT_NE(app->errorOutput().find("The library failed its launch check (damaged)"), std::string::npos) << app->errorOutput();
    EXPECT_FALSE(windows.waitForWindow("Tavlo cannot open its history", std::chrono::milliseconds(0)));
    // Repair is the default; Tab reaches Quit, Repair, then Restore Backup.
    for (int press = 0; press < 3; ++press)
        pressKey(*recoveryWindow, "Tab");
    pressKey(*recoveryWindow, "space");

    const auto notice = windows.waitForWindow("Backup restored");
    ASSERT_TRUE(notice) << windows.viewableTitles() << app->errorOutput();
    EXPECT_TRUE(fs::exists(data / "launch.txt"));
    EXPECT_EQ(countOfText("kept in the backup"), "1\n");
    EXPECT_EQ(query("PRAGMA quick_check;"), "ok\n");
    pressKey(*notice, "Return");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// The process of tavlo-app, other than `except`, whose command line names the data folder: the
// run a relaunch started, which is no child of the test.
std::optional<pid_t> appRunningFor(const fs::path& data, pid_t except)
{
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        const pid_t pid = std::stoi(name);
        std::vector<std::string> arguments;
        std::istringstream commandLine(contents(entry.path() / "cmdline"));
        for (std::string argument; std::getline(commandLine, argument, '\0');)
            arguments.push_back(argument);
        if (pid == except || arguments.empty() || fs::path(arguments.front()).filename() != "tavlo-app")
            continue;
        if (std::find(arguments.begin(), arguments.end(), data.string()) != arguments.end())
            return pid;
    }
    return std::nullopt;
}

// Pages damaged while the application runs fail the read that meets them; the recovery window comes
// up at once in the same process, and its backup, restored there, replaces the library under the
// running services.
TEST_F(AppEndToEndTest, PagesDamagedWhileRunningLeadToTheRecoveryWindowAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(runOnceCapturing("kept in the backup"));
    const fs::path library = data / "Support" / "Tavlo.sqlite";
    fs::create_directories(data / "Support" / "Backups");
    fs::copy_file(library, data / "Support" / "Backups" / "Tavlo-2026-01-02-030405.sqlite");
    const std::size_t pageSize = std::stoul(query("PRAGMA page_size;"));
    // The pages of the clips and their formats; the schema's own page is spared.
    const std::vector<std::string> pages =
        lines(query("SELECT DISTINCT pageno FROM dbstat WHERE name IN ('clip', 'representation') ORDER BY pageno;"));
    ASSERT_FALSE(pages.empty());
    fs::remove(data / "launch.txt");

    testing::TitledWindowWatch windows(server.displayName());
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    {
        std::fstream file(library, std::ios::in | std::ios::out | std::ios::binary);
        const std::string garbage(pageSize, '\xA5');
        for (const std::string& page : pages) {
            file.seekp(static_cast<std::streamoff>((std::stoul(page) - 1) * pageSize));
            file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        }
        ASSERT_TRUE(file.good());
    }
    [[maybe_unused]] const testing::ProcessResult history = run({toolProgram, "--data-dir", data.string(), "history", "--limit", "100"});
    const auto recoveryWindow = windows.waitForWindow("Tavlo");
    ASSERT_TRUE(recoveryWindow) << windows.viewableTitles() << app->errorOutput();
    EXPECT_NE(app->errorOutput().find("The library is damaged: "), std::string::npos) << app->errorOutput();
    EXPECT_TRUE(fs::exists(data / "Support" / ".damaged")) << "a quit now brings the screen back at the next launch";
    EXPECT_FALSE(appRunningFor(data, app->pid())) << "no second process";
    // Repair is the default; Tab reaches Quit, Repair, then Restore Backup.
    for (int press = 0; press < 3; ++press)
        pressKey(*recoveryWindow, "Tab");
    pressKey(*recoveryWindow, "space");
    const auto notice = windows.waitForWindow("Backup restored");
    EXPECT_TRUE(notice) << windows.viewableTitles() << app->errorOutput();
    EXPECT_EQ(countOfText("kept in the backup"), "1\n");
    EXPECT_EQ(query("PRAGMA quick_check;"), "ok\n");
    EXPECT_FALSE(fs::exists(data / "Support" / ".damaged")) << "the choice is made";
    if (notice)
        pressKey(*notice, "Return");
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

TEST_F(AppEndToEndTest, AMissingLibraryIsRestoredFromItsBackupOnTheRecoveryWindow)
{
    ASSERT_NO_FATAL_FAILURE(runOnceCapturing("kept in the backup"));
    fs::create_directories(data / "Support" / "Backups");
    fs::rename(data / "Support" / "Tavlo.sqlite", data / "Support" / "Backups" / "Tavlo-2026-01-02-030405.sqlite");
    fs::remove(data / "launch.txt");

    testing::TitledWindowWatch windows(server.displayName());
    auto app = start();
    const auto recoveryWindow = windows.waitForWindow("Tavlo");
    ASSERT_TRUE(recoveryWindow) << windows.viewableTitles() << app->errorOutput();
    EXPECT_NE(app->errorOutput().find("The library failed its launch check (missing)"), std::string::npos) << app->errorOutput();
    // With a sound backup, "Restore Backup" is the default button.
    pressKey(*recoveryWindow, "Return");

    // The launch completes, then tells the user what happened.
    const auto notice = windows.waitForWindow("Backup restored");
    ASSERT_TRUE(notice) << windows.viewableTitles() << app->errorOutput();
    EXPECT_TRUE(fs::exists(data / "launch.txt"));
    EXPECT_NE(app->errorOutput().find("Restored the newest backup from the recovery screen"), std::string::npos) << app->errorOutput();
    EXPECT_EQ(countOfText("kept in the backup"), "1\n");
    pressKey(*notice, "Return");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// A first run starts capture as its onboarding opens, not before: closing the welcome window
// early leaves capture running, and the status shown says so.
TEST_F(AppEndToEndTest, ClosingTheWelcomeWindowOfAFirstRunLeavesCaptureRunning)
{
    testing::TitledWindowWatch windows(server.displayName());
    AppProcess app(appProgram, {"--data-dir", data.string()}, environment, folder.path());
    const auto welcome = windows.waitForWindow("Welcome to Tavlo");
    ASSERT_TRUE(welcome) << windows.viewableTitles() << app.errorOutput();
    ASSERT_TRUE(waitForLaunch()) << app.errorOutput();
    windows.askToClose(*welcome);
    ASSERT_TRUE(windows.waitUntilGone("Welcome to Tavlo")) << app.errorOutput();

    // The engine starts on its own executor, after the status says capture runs.
    testing::ProcessResult doctor;
    EXPECT_TRUE(waitUntil([&] {
        doctor = run({toolProgram, "--data-dir", data.string(), "doctor"});
        return doctor.output.find("  Engine: running\n") != std::string::npos;
    })) << doctor.output
        << doctor.errorOutput;
    EXPECT_EQ(doctor.output.find("not started"), std::string::npos) << doctor.output;

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

// A terminal reads Ctrl+V as a literal next character: the tool's paste reaches a real xterm
// through Shift+Insert and PRIMARY, and the shell in it reads the pasted line.
TEST_F(AppEndToEndTest, TheToolsPasteReachesTheShellInAnXterm)
{
    testing::MiniWindowManager windowManager(server.displayName());
    const fs::path received = folder / "received.txt";
    AppProcess terminal(
        "/usr/bin/xterm",
        {"-name", "tavlo-terminal", "-e", "sh", "-c", "IFS= read -r line && printf %s \"$line\" > \"$0\"", received.string()}, environment,
        folder.path());
    const auto window = windowManager.waitForWindow("tavlo-terminal");
    ASSERT_NE(window, XCB_WINDOW_NONE) << terminal.errorOutput();
    windowManager.namePID(window, terminal.pid());
    windowManager.activate(window);
    ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(window)}).exitCode, 0);

    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "echo from Tavlo").exitCode, 0);
    ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return countOfText("echo from Tavlo") == "1\n"; })) << app->errorOutput();

    const testing::ProcessResult paste = run({toolProgram, "--data-dir", data.string(), "paste", "1"});
    ASSERT_EQ(paste.exitCode, 0) << paste.output << paste.errorOutput;
    ASSERT_EQ(server.runClient({"xdotool", "key", "Return"}).exitCode, 0);
    EXPECT_TRUE(testing::waitInFolder(folder.path(), [&] { return contents(received) == "echo from Tavlo"; }))
        << contents(received) << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// A run on the user's own profile (an isolated run keeps its sealing key in memory) whose keyring
// keeps every request waiting on a prompt nobody sees: a sensitive copy is refused, never stored
// in the clear, the plain copies after it are kept, and a stop ends the process by itself while
// the keyring call is still pending (how quickly is measured on the release build, not here).
TEST_F(AppEndToEndTest, AKeyringThatNeverAnswersRefusesOnlyTheSensitiveCopyAndTheStopStaysQuick)
{
    bus.startMockTemplate((testing::sourceTree() / "tests/TavloSystemServices/silent_secret_service.py").string(),
                          "org.freedesktop.secrets");
    const fs::path settings = folder / "config" / "com.pemtar.Tavlo";
    fs::create_directories(settings);
    std::ofstream(settings / "Preferences.json") << R"({"hasFinishedOnboarding": {"bool": true}})";
    const fs::path library = folder / "data" / "com.pemtar.Tavlo";
    auto app = std::make_unique<AppProcess>(appProgram, std::vector<std::string>{}, environment, folder.path());
    ASSERT_TRUE(testing::waitInFolder(folder.path(), [&] { return app->errorOutput().find("Tavlo is running") != std::string::npos; }))
        << app->errorOutput();
    auto countIn = [&](const std::string& text) {
        return run({"sqlite3", (library / "Tavlo.sqlite").string(),
                    "SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + text + "';"})
            .output;
    };

    const std::string cardNumber = "4111 1111 1111 1111";
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, cardNumber).exitCode, 0);
    // The card is read before it is replaced once its sealing has failed. (The keyring is asked
    // for the key as the library opens, so a call to it says nothing of the card.)
    ASSERT_TRUE(testing::waitInFolder(folder.path(), [&] { return app->errorOutput().find("Sealing failed") != std::string::npos; }))
        << app->errorOutput();
    // Each copy is waited for before the next: a copy replaced before the application read it is
    // rightly never stored, which a loaded machine would otherwise make this test about.
    for (const std::string text : {"plain after the card 1", "plain after the card 2", "plain after the card 3"}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        EXPECT_TRUE(testing::waitInFolder(library, [&] { return countIn(text) == "1\n"; })) << text << app->errorOutput();
    }
    EXPECT_EQ(countIn(cardNumber), "0\n") << "never stored in the clear";

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// The History page asks before a shorter age deletes old clips, and the Capture page's kinds stop
// capture at once; driven from the keyboard, and the kind's check box through the accessibility
// bus, as users with and without a screen reader would.
TEST_F(AppEndToEndTest, HistoryAsksBeforeDroppingOldClipsAndAnUntickedKindStopsCapture)
{
    startAccessibility();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    for (const char* text : {"old clip 1", "old clip 2", "old clip 3"}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return countOfText(text) == "1\n"; })) << app->errorOutput();
    }
    app->signal(SIGTERM);
    ASSERT_EQ(app->waitForExit(), 0) << app->errorOutput();
    const std::string tenDays = std::to_string(std::int64_t{10} * 86400 * 1000);
    query("UPDATE clip SET created_at = created_at - " + tenDays + ", last_used_at = last_used_at - " + tenDays
          + ", modified_at = modified_at - " + tenDays + ";");

    fs::remove(data / "launch.txt");
    app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    testing::TitledWindowWatch windows(server.displayName());
    EXPECT_EQ(start()->waitForExit(), 0);
    const auto settings = windows.waitForWindow("Settings");
    ASSERT_TRUE(settings) << windows.viewableTitles() << app->errorOutput();
    const auto type = [&](const std::string& text) {
        ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(*settings)}).exitCode, 0);
        ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "20", text}).exitCode, 0);
    };
    // The search field has the focus: a search leads to the row, Tab steps to its picker, and
    // typing "1" there opens its list at "1 Day", which Return chooses. Only the digit and Return:
    // a space would press the question's focused button had the question come up first.
    type("keep history");
    pressKey(*settings, "Return");
    std::optional<std::uint32_t> question;
    int tabsToFirstControl = 0;
    while (tabsToFirstControl < 4 && !question) {
        pressKey(*settings, "Tab");
        ++tabsToFirstControl;
        type("1");
        // Straight to the opened list: focusing the window first would close it.
        ASSERT_EQ(server.runClient({"xdotool", "key", "Return"}).exitCode, 0);
        question = windows.waitForWindow("Keep less history?", std::chrono::seconds(5));
    }
    ASSERT_TRUE(question) << windows.viewableTitles() << app->errorOutput();
    pressKey(*question, "Escape");
    EXPECT_TRUE(windows.waitUntilGone("Keep less history?")) << windows.viewableTitles();
    EXPECT_EQ(query("SELECT count(*) FROM clip WHERE deleted_at IS NULL;"), "3\n") << "cancelled: nothing deleted";

    // Back to the search field, which leads to the Capture page; there a screen reader's user
    // unticks Text (its state read back once applied), and a copied text is not saved.
    for (int tabs = 0; tabs < tabsToFirstControl; ++tabs)
        pressKey(*settings, "shift+Tab");
    pressKey(*settings, "ctrl+a");
    type("Save these kinds");
    pressKey(*settings, "Return");
    const fs::path toggled = folder / "toggled.txt";
    run({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_settings.py").string(), "toggle", "Text", toggled.string()});
    ASSERT_EQ(contents(toggled), "unchecked\n") << app->errorOutput();
    // A file copied after the text still is saved: once it is, capture has passed the text by.
    const std::string before = query("SELECT count(*) FROM clip;");
    std::ofstream(folder / "marker.txt") << "marker";
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied while text is off").exitCode, 0);
    ASSERT_EQ(server
                  .runClient({"xclip", "-selection", "clipboard", "-t", "text/uri-list", "-i"},
                             "file://" + (folder / "marker.txt").string() + "\r\n")
                  .exitCode,
              0);
    ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return query("SELECT count(*) FROM clip;") != before; }))
        << app->errorOutput();
    EXPECT_EQ(countOfText("copied while text is off"), "0\n");
    EXPECT_EQ(std::stoi(query("SELECT count(*) FROM clip;")), std::stoi(before) + 1) << "only the file";

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// A shortcut recorded in Settings › Shortcuts is the panel's from then on; a combination another
// client holds is refused while recording and changes nothing; and recording gives the keyboard
// back, so the recorded shortcut works again afterwards.
TEST_F(AppEndToEndTest, ARecordedPanelShortcutOpensThePanelAndOneTheDesktopHoldsIsRefused)
{
    startAccessibility();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    testing::TitledWindowWatch windows(server.displayName());
    EXPECT_EQ(start()->waitForExit(), 0);
    const auto settings = windows.waitForWindow("Settings");
    ASSERT_TRUE(settings) << windows.viewableTitles() << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(*settings)}).exitCode, 0);
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "20", "Open Tavlo"}).exitCode, 0);
    pressKey(*settings, "Return");

    const fs::path result = folder / "result.txt";
    const auto script = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_settings.py").string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.push_back(result.string());
        run(command);
        return contents(result);
    };
    // The first shortcut field of the page is the panel's.
    ASSERT_EQ(script({"press", "Shortcut for Open Tavlo"}), "pressed\n") << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "key", "super+ctrl+k"}).exitCode, 0);
    std::optional<std::uint32_t> panel;
    for (int attempt = 0; attempt < 10 && !panel; ++attempt) {
        ASSERT_EQ(server.runClient({"xdotool", "key", "super+ctrl+k"}).exitCode, 0);
        panel = windows.waitForWindow("Tavlo", std::chrono::seconds(3));
    }
    ASSERT_TRUE(panel) << windows.viewableTitles() << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "key", "super+ctrl+k"}).exitCode, 0);
    ASSERT_TRUE(windows.waitUntilGone("Tavlo")) << windows.viewableTitles();

    X11KeyGrabber otherClient(server.displayName(), "other-client");
    ASSERT_EQ(otherClient.grab(38, 4096 | 256, KeyGrabbing::Mode::shortcut).outcome, KeyGrabbing::Outcome::granted);
    ASSERT_EQ(script({"press", "Shortcut for Open Tavlo"}), "pressed\n") << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "key", "super+ctrl+j"}).exitCode, 0);
    EXPECT_EQ(script({"showing", "The desktop or another application already uses"}), "showing\n") << app->errorOutput();
    // The keyboard is ours no more, and the panel's shortcut is still the recorded one.
    ASSERT_EQ(server.runClient({"xdotool", "key", "super+ctrl+k"}).exitCode, 0);
    EXPECT_TRUE(windows.waitForWindow("Tavlo", std::chrono::seconds(10))) << windows.viewableTitles() << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// The palette as a new user meets it, under Openbox with the accessibility bus: three copies made
// with xclip are the three rows of "Clips"; typing narrows them; Return pastes the focused row
// into the window in front and hides the panel; Down then Return pastes the second row, Shift+Down
// then Return the first two joined by the merge separator (a line feed); a drag on the panel's
// drag area moves the window by the pointer's movement. Screenshots of the open panel are kept
// beside the test program (palette-*.xwd).
TEST_F(AppEndToEndTest, ThePaletteListsTheCopiesNarrowsThemAndPastesIntoTheWindowInFront)
{
    startDesktop();
    testing::PastingTestWindow editor(server.displayName(), "UTF8_STRING", testing::PastingTestWindow::Placement::managed);
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(usePalette()) << app->errorOutput();
    for (const std::string text : {"alpha one", "beta two", "gamma three"}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return countOfText(text) == "1\n"; })) << app->errorOutput();
    }

    const auto panelHides = [&] { return waitUntil([&] { return !panelShown(); }, std::chrono::seconds(10)); };
    const auto key = [&](std::vector<std::string> keys) {
        keys.insert(keys.begin(), {"xdotool", "key", "--delay", "80"});
        ASSERT_EQ(server.runClient(keys).exitCode, 0);
    };
    // Brings the editor to the front, then opens the panel over it; answers the panel's window.
    const auto openPanel = [&]() -> std::uint32_t {
        server.runClient({"xdotool", "windowactivate", "--sync", std::to_string(editor.window())});
        server.runClient({"xdotool", "key", "ctrl+alt+v"});
        return waitForPanel().value_or(0);
    };
    // The spoken names of the rows, top to bottom, once there are `count` of them.
    const auto rows = [&](int count) {
        const fs::path result = folder / "rows.txt";
        run({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_panel.py").string(), "rows", std::to_string(count),
             result.string()});
        return lines(contents(result));
    };
    const auto keepScreenshot = [&](std::uint32_t window, const std::string& name) {
        std::ofstream(fs::current_path() / ("palette-" + name + ".xwd"), std::ios::binary)
            << server.runClient({"xwd", "-silent", "-id", std::to_string(window)}).output;
    };
    const auto pasted = [&] {
        const std::optional<testing::PastingTestWindow::Paste> paste = editor.nextPaste();
        return paste ? paste->content : std::string("nothing was pasted");
    };
    const auto rowText = [](const std::string& row) {
        for (const std::string text : {"alpha one", "beta two", "gamma three"})
            if (row.find(text) != std::string::npos)
                return text;
        return row;
    };

    std::uint32_t panel = openPanel();
    ASSERT_NE(panel, 0U) << app->errorOutput();
    std::vector<std::string> shown = rows(3);
    ASSERT_EQ(shown.size(), 3U) << contents(folder / "rows.txt");
    EXPECT_EQ(rowText(shown[0]), "gamma three") << "the newest first";
    keepScreenshot(panel, "three-rows");
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "80", "beta"}).exitCode, 0);
    shown = rows(1);
    ASSERT_EQ(shown.size(), 1U) << contents(folder / "rows.txt");
    EXPECT_EQ(rowText(shown[0]), "beta two");
    keepScreenshot(panel, "narrowed");
    key({"Return"});
    EXPECT_EQ(pasted(), "beta two") << app->errorOutput();
    EXPECT_TRUE(panelHides()) << "the panel stayed open";

    panel = openPanel();
    ASSERT_NE(panel, 0U) << app->errorOutput();
    key({"BackSpace", "BackSpace", "BackSpace", "BackSpace"}); // a query kept from the last opening
    shown = rows(3);
    ASSERT_EQ(shown.size(), 3U) << contents(folder / "rows.txt");
    key({"Down", "Return"});
    EXPECT_EQ(pasted(), rowText(shown[1])) << app->errorOutput();
    EXPECT_TRUE(panelHides());

    panel = openPanel();
    ASSERT_NE(panel, 0U) << app->errorOutput();
    key({"BackSpace", "BackSpace", "BackSpace", "BackSpace"}); // a query kept from the last opening
    shown = rows(3);
    ASSERT_EQ(shown.size(), 3U) << contents(folder / "rows.txt");
    key({"shift+Down"});
    keepScreenshot(panel, "two-selected");
    key({"Return"});
    EXPECT_EQ(pasted(), rowText(shown[0]) + "\n" + rowText(shown[1])) << app->errorOutput();
    EXPECT_TRUE(panelHides());

    // The drag area lies behind the query row: its leading inset is free of the field.
    panel = openPanel();
    ASSERT_NE(panel, 0U) << app->errorOutput();
    const auto corner = [&] {
        const std::string info = server.runClient({"xwininfo", "-id", std::to_string(panel)}).output;
        const auto number = [&](const std::string& label) {
            const auto at = info.find(label);
            return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
        };
        return std::pair{number("Absolute upper-left X:"), number("Absolute upper-left Y:")};
    };
    const auto [x, y] = corner();
    ASSERT_TRUE(server.movePointerTo(x + 6, y + 26));
    ASSERT_EQ(server.runClient({"xdotool", "mousedown", "1"}).exitCode, 0);
    ASSERT_TRUE(server.movePointerTo(x + 46, y + 56));
    ASSERT_TRUE(server.movePointerTo(x + 76, y + 46));
    ASSERT_EQ(server.runClient({"xdotool", "mouseup", "1"}).exitCode, 0);
    bool moved = false;
    for (int attempt = 0; attempt < 50 && !moved; ++attempt) {
        moved = corner() == std::pair{x + 70, y + 20};
        if (!moved)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(moved) << x << "," << y << " became " << corner().first << "," << corner().second;
    keepScreenshot(panel, "moved");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

TEST_F(AppEndToEndTest, DataExportsAnArchiveThroughTheFolderChooserAndTheLedgerListsAndFiltersTheDaysCaptures)
{
    startAccessibility();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    for (const char* text : {"first exported clip", "second exported clip"}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return countOfText(text) == "1\n"; })) << app->errorOutput();
    }
    testing::TitledWindowWatch windows(server.displayName());
    EXPECT_EQ(start()->waitForExit(), 0);
    const auto settings = windows.waitForWindow("Settings");
    ASSERT_TRUE(settings) << windows.viewableTitles() << app->errorOutput();
    const auto type = [&](std::uint32_t window, const std::string& text) {
        ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(window)}).exitCode, 0);
        ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "20", text}).exitCode, 0);
    };
    const auto atspi = [&](const std::string& mode, const std::string& name) {
        const fs::path result = folder / "atspi.txt";
        run({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_settings.py").string(), mode, name, result.string()});
        return contents(result);
    };

    // Settings › Data: the export sheet, then the folder chooser driven from the keyboard.
    type(*settings, "export");
    pressKey(*settings, "Return");
    ASSERT_EQ(atspi("press", "Export"), "pressed\n") << app->errorOutput();
    const auto sheet = windows.waitForWindow("Export Library");
    ASSERT_TRUE(sheet) << windows.viewableTitles() << app->errorOutput();
    pressKey(*sheet, "Return");
    const auto chooser = windows.waitForWindow("Choose a Folder for the Archive");
    ASSERT_TRUE(chooser) << windows.viewableTitles() << app->errorOutput();
    const fs::path exports = folder / "exports";
    fs::create_directories(exports);
    type(*chooser, exports.string());
    // The first Return may only take the path completion the field offers.
    for (int presses = 0; presses < 3 && !windows.waitUntilGone("Choose a Folder for the Archive", std::chrono::seconds(3)); ++presses)
        pressKey(*chooser, "Return");
    fs::path manifest;
    ASSERT_TRUE(testing::waitInFolder(exports, [&] {
        for (const auto& item : fs::directory_iterator(exports))
            if (fs::exists(item.path() / "manifest.json"))
                manifest = item.path() / "manifest.json";
        return !manifest.empty();
    })) << app->errorOutput();
    const nlohmann::json read = nlohmann::json::parse(contents(manifest));
    EXPECT_TRUE(read.contains("formatVersion")) << read.dump();
    // The manifest can appear before the sheet has taken the export's end, when Escape closes it.
    for (int presses = 0; presses < 5 && !windows.waitUntilGone("Export Library", std::chrono::seconds(3)); ++presses)
        pressKey(*sheet, "Escape");
    ASSERT_TRUE(windows.waitUntilGone("Export Library", std::chrono::seconds(3))) << windows.viewableTitles();

    // Settings › Privacy opens the ledger, which lists the day's captures; a word filters them.
    pressKey(*settings, "ctrl+a");
    type(*settings, "privacy ledger");
    pressKey(*settings, "Return");
    ASSERT_EQ(atspi("press", "Privacy Ledger"), "pressed\n") << app->errorOutput();
    const auto ledger = windows.waitForWindow("Privacy Ledger");
    ASSERT_TRUE(ledger) << windows.viewableTitles() << app->errorOutput();
    const std::string listed = atspi("items", "Privacy Ledger");
    EXPECT_NE(listed.find("Saved a copy"), std::string::npos) << listed;
    EXPECT_NE(listed.find("Tavlo started"), std::string::npos) << listed;
    type(*ledger, "saved");
    std::string filtered;
    for (int reading = 0; reading < 20; ++reading) {
        filtered = atspi("items", "Privacy Ledger");
        if (filtered.find("Tavlo started") == std::string::npos)
            break;
    }
    EXPECT_EQ(filtered.find("Tavlo started"), std::string::npos) << filtered;
    EXPECT_NE(filtered.find("Saved a copy"), std::string::npos) << filtered;

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// A first run in an ordinary home, as a screen reader user meets it: the onboarding window greets
// with its heading and default button on the accessibility bus; Return walks on, an early close
// drops the practice samples and keeps the step reached, and the next start resumes there and
// walks on to the practice step.
TEST_F(AppEndToEndTest, AFirstRunWalksOnboardingByKeyboardAndResumesWhereItWasClosed)
{
    startAccessibility();
    testing::TitledWindowWatch windows(server.displayName());
    const auto roleOf = [&](const std::string& name) {
        const fs::path result = folder / "role.txt";
        fs::remove(result);
        run({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_role.py").string(), name, result.string()});
        return fs::exists(result) ? contents(result) : std::string();
    };

    // The library scrubs deleted clips' traces a second after a deletion; a quit within that
    // second abandons the waiting scrub, which leak checking reports. The first run quits soon
    // after its samples are deleted, so it alone runs without leak checking.
    AppProcess::Environment firstEnvironment = environment;
    firstEnvironment["ASAN_OPTIONS"] =
        firstEnvironment["ASAN_OPTIONS"] + (firstEnvironment["ASAN_OPTIONS"].empty() ? "" : ":") + "detect_leaks=0";
    auto first = std::make_unique<AppProcess>(appProgram, std::vector<std::string>{}, firstEnvironment, folder.path());
    auto welcome = windows.waitForWindow("Welcome to Tavlo");
    ASSERT_TRUE(welcome) << windows.viewableTitles() << first->errorOutput();
    // A time-out lists every element seen, whatever their roles: only a found name counts.
    const auto has = [](const std::string& roles, const std::string& role) {
        return !roles.starts_with("not found") && roles.find(role) != std::string::npos;
    };
    EXPECT_TRUE(has(roleOf("Get Started"), "push button")) << first->errorOutput();
    EXPECT_TRUE(has(roleOf("Welcome to Tavlo"), "heading"));
    pressKey(*welcome, "Return");
    pressKey(*welcome, "Return");
    EXPECT_TRUE(has(roleOf("Choose a Layout"), "heading"));
    // The practice samples come with the shortcut step; an early close takes them away again.
    const fs::path library = folder / "data" / "com.pemtar.Tavlo" / "Tavlo.sqlite";
    const auto liveClips = [&] { return run({"sqlite3", library.string(), "SELECT count(*) FROM clip WHERE deleted_at IS NULL;"}).output; };
    EXPECT_TRUE(testing::waitInFolder(library.parent_path(), [&] { return liveClips() == "3\n"; })) << liveClips();
    windows.askToClose(*welcome);
    ASSERT_TRUE(windows.waitUntilGone("Welcome to Tavlo")) << first->errorOutput();
    EXPECT_TRUE(testing::waitInFolder(library.parent_path(), [&] { return liveClips() == "0\n"; })) << liveClips();
    first->signal(SIGTERM);
    ASSERT_EQ(first->waitForExit(), 0) << first->errorOutput();

    auto second = std::make_unique<AppProcess>(appProgram, std::vector<std::string>{}, environment, folder.path());
    welcome = windows.waitForWindow("Welcome to Tavlo");
    ASSERT_TRUE(welcome) << windows.viewableTitles() << second->errorOutput();
    EXPECT_TRUE(has(roleOf("Choose a Layout"), "heading")) << "resumed at the step reached";
    pressKey(*welcome, "Return");
    // XTEST is there from the start: the step shows the grant, and Return goes on.
    EXPECT_TRUE(has(roleOf("Let Tavlo Paste for You"), "heading"));
    pressKey(*welcome, "Return");
    EXPECT_TRUE(has(roleOf("Keep Secrets Out"), "heading"));
    pressKey(*welcome, "Return");
    EXPECT_TRUE(has(roleOf("Try It Out"), "heading"));

    second->signal(SIGTERM);
    EXPECT_EQ(second->waitForExit(), 0) << second->errorOutput();
}

// Settings › Pinboards and Snippets with three pinboards in the library: the third row dragged by
// its handle onto the first (xdotool as the user's hand) comes first in the stored order, and a
// name typed into its field and confirmed with Return is the board's name in the library.
TEST_F(AppEndToEndTest, APinboardDraggedInSettingsMovesFirstInTheLibraryAndIsRenamedThere)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    app->signal(SIGTERM);
    ASSERT_EQ(app->waitForExit(), 0) << app->errorOutput();
    query("INSERT INTO pinboard (uuid, name, sort_order, created_at, modified_at) VALUES "
          "(randomblob(16), 'First', 1001, 0, 0), (randomblob(16), 'Second', 1002, 0, 0), (randomblob(16), 'Third', 1003, 0, 0);");
    const auto order = [&] {
        return query(
            "SELECT name FROM pinboard WHERE deleted_at IS NULL AND rule_json IS NULL AND name IN ('First', 'Second', 'Third', 'Renamed') "
            "ORDER BY sort_order;");
    };
    ASSERT_EQ(order(), "First\nSecond\nThird\n");

    startAccessibility();
    fs::remove(data / "launch.txt");
    app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    testing::TitledWindowWatch windows(server.displayName());
    EXPECT_EQ(start()->waitForExit(), 0);
    const auto settings = windows.waitForWindow("Settings");
    ASSERT_TRUE(settings) << windows.viewableTitles() << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(*settings)}).exitCode, 0);
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "20", "Pinboards"}).exitCode, 0);
    pressKey(*settings, "Return");
    // Where each row's colour button is on the screen; the drag handle sits just before it.
    const auto colourButtons = [&] {
        const fs::path result = folder / "extents.txt";
        run({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_settings.py").string(), "extents", "Colour", result.string()});
        std::vector<std::array<int, 4>> boxes;
        std::istringstream text(contents(result));
        for (std::array<int, 4> box{}; text >> box[0] >> box[1] >> box[2] >> box[3];)
            boxes.push_back(box);
        return boxes;
    };
    std::vector<std::array<int, 4>> boxes = colourButtons();
    ASSERT_GE(boxes.size(), 3u) << app->errorOutput();
    const auto handle = [](const std::array<int, 4>& box) { return std::pair(box[0] - 14, box[1] + box[3] / 2); };
    const auto [fromX, fromY] = handle(boxes[2]);
    const auto [toX, toY] = handle(boxes[0]);
    ASSERT_TRUE(server.movePointerTo(fromX, fromY));
    std::vector<std::string> drag{"xdotool", "mousedown", "1"};
    for (int step = 1; step <= 8; ++step) {
        const int y = fromY + (toY - fromY) * step / 8;
        for (const std::string& word :
             {std::string("sleep"), std::string("0.05"), std::string("mousemove"), std::to_string(toX), std::to_string(y)})
            drag.push_back(word);
    }
    for (const char* word : {"sleep", "0.2", "mouseup", "1"})
        drag.push_back(word);
    ASSERT_EQ(server.runClient(drag).exitCode, 0);
    EXPECT_TRUE(testing::waitInFolder(data / "Support", [&] { return order() == "Third\nFirst\nSecond\n"; }))
        << order() << app->errorOutput();

    // The field of the first row now holds the board that moved there.
    boxes = colourButtons();
    ASSERT_GE(boxes.size(), 3u);
    const fs::path names = folder / "names.txt";
    run({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_settings.py").string(), "extents", "Name", names.string()});
    std::istringstream field(contents(names));
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(field >> x >> y >> width >> height) << contents(names);
    ASSERT_TRUE(server.movePointerTo(x + width / 2, y + height / 2));
    ASSERT_EQ(server.runClient({"xdotool", "click", "1"}).exitCode, 0);
    pressKey(*settings, "ctrl+a");
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "20", "Renamed"}).exitCode, 0);
    pressKey(*settings, "Return");
    EXPECT_TRUE(testing::waitInFolder(data / "Support", [&] { return order() == "Renamed\nFirst\nSecond\n"; }))
        << order() << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// A first run in an empty home under Openbox walked through every step with the keyboard alone, as
// xdotool types it: the panel's shortcut opens the panel, the step says it worked and moves on
// once the panel closes; Tab and Space choose the palette; the history's age is chosen with the
// arrows in its opened list; Save and Continue applies the privacy choices; a paste into the practice field ticks its check, the
// panel opened over it says Enter pastes there, the last Return closes the window, and a later
// copy is stored. Each step is photographed with the focus ring on a control, for looking
// ("onboarding-*.png" beside the test).
TEST_F(AppEndToEndTest, AFirstRunTakesEveryChoiceByKeyboardAndEndsCapturing)
{
    startDesktop();
    testing::TitledWindowWatch windows(server.displayName());
    const auto script = [&](const std::string& name, const std::vector<std::string>& arguments) {
        const fs::path result = folder / "result.txt";
        fs::remove(result);
        std::vector<std::string> command{"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo" / name).string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.push_back(result.string());
        run(command);
        return fs::exists(result) ? contents(result) : std::string();
    };
    // A time-out lists every element seen, other headings among them: only a found title counts.
    const auto showsHeading = [&](const std::string& title) {
        const std::string roles = script("atspi_role.py", {title});
        return !roles.starts_with("not found") && roles.find("heading") != std::string::npos;
    };
    const auto shows = [&](const std::string& name) { return script("atspi_role.py", {name}).find("not found") == std::string::npos; };
    const fs::path library = folder / "data" / "com.pemtar.Tavlo" / "Tavlo.sqlite";
    const auto stored = [&](const std::string& text) {
        return testing::waitInFolder(library.parent_path(), [&] {
            return run({"sqlite3", library.string(),
                        "SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + text + "';"})
                       .output
                == "1\n";
        });
    };

    // Leak checking is off for the same reason as in the walk above: the samples are deleted just
    // before the end.
    environment["ASAN_OPTIONS"] = environment["ASAN_OPTIONS"] + (environment["ASAN_OPTIONS"].empty() ? "" : ":") + "detect_leaks=0";
    AppProcess app(appProgram, {}, environment, folder.path());
    const auto welcome = windows.waitForWindow("Welcome to Tavlo");
    ASSERT_TRUE(welcome) << windows.viewableTitles() << app.errorOutput();
    ASSERT_TRUE(showsHeading("Welcome to Tavlo")) << app.errorOutput();
    // Presses the key, then photographs the screen once it has drawn what the key changed and
    // holds still: two pictures in a row alike, unlike the one before the key.
    const auto stillScreen = [&](const fs::path& file) {
        std::string last;
        waitUntil(
            [&] {
                testing::saveScreenshot(server, file);
                return std::exchange(last, contents(file)) == contents(file);
            },
            std::chrono::seconds(10));
        return last;
    };
    const auto pressAndPhotograph = [&](const std::string& key, const std::string& name) {
        const std::string before = stillScreen(folder / "before.png");
        pressKey(*welcome, key);
        const fs::path after = fs::current_path() / ("onboarding-" + name + ".png");
        EXPECT_TRUE(waitUntil([&] { return stillScreen(after) != before; }, std::chrono::seconds(10)))
            << name << " looks as before " << key;
    };
    pressAndPhotograph("Tab", "1-welcome");
    pressKey(*welcome, "Return");
    ASSERT_TRUE(showsHeading("Open Tavlo with a Shortcut")) << app.errorOutput();
    pressAndPhotograph("Tab", "2-shortcut");

    // The shortcut opens the panel; the step says so while the panel shows, and moves on once it
    // closes.
    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0);
    ASSERT_TRUE(waitForPanel()) << windows.viewableTitles() << app.errorOutput();
    EXPECT_TRUE(shows("Status: That's it. The panel opened.")) << app.errorOutput();
    EXPECT_TRUE(showsHeading("Open Tavlo with a Shortcut")) << "no step change under the open panel";
    stillScreen(fs::current_path() / "onboarding-2-shortcut-worked.png");
    ASSERT_EQ(server.runClient({"xdotool", "key", "Escape"}).exitCode, 0);
    ASSERT_TRUE(waitUntil([&] { return !panelShown(); })) << app.errorOutput();
    ASSERT_TRUE(showsHeading("Choose a Layout")) << app.errorOutput();

    // Tab stops on the shelf, then on the palette; Space picks the palette.
    pressKey(*welcome, "Tab");
    pressKey(*welcome, "Tab");
    pressAndPhotograph("space", "3-layout");
    EXPECT_EQ(script("atspi_selected.py", {"Palette"}), "checked") << app.errorOutput();
    EXPECT_NE(script("atspi_role.py", {"Palette"}).find("radio button"), std::string::npos) << "one of two exclusive choices";
    pressKey(*welcome, "Return");
    // XTEST is there from the start, so the step shows the grant and Return goes on.
    ASSERT_TRUE(showsHeading("Let Tavlo Paste for You")) << app.errorOutput();
    EXPECT_TRUE(shows("Status: Tavlo can paste for you.")) << app.errorOutput();
    pressAndPhotograph("Tab", "4-accessibility");
    pressKey(*welcome, "Return");
    ASSERT_TRUE(showsHeading("Keep Secrets Out")) << app.errorOutput();

    // Past the add button to the first switch, then past the second to the history's age; Down
    // opens its list on the choice shown, Down again moves to a year, and Return takes it.
    pressKey(*welcome, "Tab");
    pressAndPhotograph("Tab", "5-privacy-check-box");
    pressKey(*welcome, "Tab");
    pressAndPhotograph("Tab", "5-privacy-keep-history");
    pressKey(*welcome, "Down");
    pressKey(*welcome, "Down");
    pressKey(*welcome, "Return");
    EXPECT_TRUE(showsHeading("Keep Secrets Out")) << "the Return that chose the age stays on the step";
    pressKey(*welcome, "Return");
    ASSERT_TRUE(showsHeading("Try It Out")) << app.errorOutput();
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied once capture started").exitCode, 0);
    EXPECT_TRUE(stored("copied once capture started")) << app.errorOutput();

    // The first Tab reaches the practice field; a paste there ticks the pasted check.
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "pasted into practice").exitCode, 0);
    pressKey(*welcome, "Tab");
    pressKey(*welcome, "ctrl+v");
    EXPECT_EQ(script("atspi_selected.py", {"Pasted"}), "selected") << app.errorOutput();
    stillScreen(fs::current_path() / "onboarding-6-practice.png");
    // The panel opened over the practice field pastes into it, and its footer says so.
    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0);
    ASSERT_TRUE(waitForPanel()) << app.errorOutput();
    const std::string footer = element("prefix", "Enter, Paste into");
    EXPECT_EQ(footer.find("not found"), std::string::npos) << footer;
    stillScreen(fs::current_path() / "onboarding-6-practice-panel.png");
    ASSERT_EQ(server.runClient({"xdotool", "key", "Escape"}).exitCode, 0);
    ASSERT_TRUE(waitUntil([&] { return !panelShown(); })) << app.errorOutput();

    pressKey(*welcome, "Return");
    EXPECT_TRUE(windows.waitUntilGone("Welcome to Tavlo")) << app.errorOutput();
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied after the onboarding").exitCode, 0);
    EXPECT_TRUE(stored("copied after the onboarding")) << app.errorOutput();

    const std::string preferences = contents(folder / "config" / "com.pemtar.Tavlo" / "Preferences.json");
    EXPECT_NE(preferences.find("palette"), std::string::npos) << preferences;
    EXPECT_NE(preferences.find("31536000"), std::string::npos) << preferences;

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

} // namespace
} // namespace tavlo
