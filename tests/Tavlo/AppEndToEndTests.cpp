// The real tavlo-app under a private X server and session bus, with HOME and the XDG folders in a
// temporary folder: the self-test, a refused start without a display, an isolated launch that
// captures a copy and answers the command-line tool, a second start handing over and the first
// opening Settings, the orderly stop on SIGTERM, the check after a killed run, the panel probe,
// and a damaged library answered on the recovery window.
#include "AppProcess.h"
#include "TestSupport/BuiltPrograms.h"
#include "TitledWindowWatch.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <sstream>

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

// Sanitizer settings of the test run reach the program, so its reports read alike.
void passSanitizerOptions(AppProcess::Environment& environment)
{
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "PATH"})
        if (const char* value = std::getenv(name))
            environment[name] = value;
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

TEST(AppSelfTest, PrintsElevenLinesWithoutADisplayAndFollowsTheLanguage)
{
    testing::TemporaryDirectory folder;
    AppProcess::Environment environment{{"HOME", folder.path()}, {"LANG", "C.UTF-8"}};
    passSanitizerOptions(environment);
    {
        // Other options beside the switch are not even read: no data folder is made.
        AppProcess run(appProgram, {"--data-dir", folder / "D", "--selftest"}, environment, folder.path());
        ASSERT_EQ(run.waitForExit(), 0);
        const auto printed = lines(run.output());
        ASSERT_EQ(printed.size(), 11u) << run.output();
        EXPECT_EQ(printed[0], "language: en");
        EXPECT_EQ(printed[2], "Tavlo windows: Settings \xC2\xB7 Privacy Ledger");
        EXPECT_EQ(printed[6], "TavloPreviews: The previews catalogue is in English.");
        EXPECT_EQ(printed[10].rfind("TavloMenuBarUI: ", 0), 0u);
        EXPECT_FALSE(fs::exists(folder / "D"));
    }
    environment["LANGUAGE"] = "tr";
    AppProcess turkish(appProgram, {"--selftest"}, environment, folder.path());
    ASSERT_EQ(turkish.waitForExit(), 0);
    EXPECT_EQ(lines(turkish.output()).front(), "language: tr");
    environment.erase("LANGUAGE");
    environment["LANG"] = "tr_TR.UTF-8";
    AppProcess previewsInTurkish(appProgram, {"--selftest"}, environment, folder.path());
    ASSERT_EQ(previewsInTurkish.waitForExit(), 0);
    const auto printedInTurkish = lines(previewsInTurkish.output());
    ASSERT_EQ(printedInTurkish.size(), 11u) << previewsInTurkish.output();
    EXPECT_EQ(printedInTurkish[6], "TavloPreviews: \u00D6nizleme katalo\u011Fu T\u00FCrk\u00E7e.");
}

TEST(AppStart, WithoutADisplaySaysSoInOneLineAndCreatesNothing)
{
    testing::TemporaryDirectory folder;
    AppProcess::Environment environment{{"HOME", folder / "home"}};
    passSanitizerOptions(environment);
    for (const char* argument : {"--selftest=1", "--SELFTEST"}) {
        SCOPED_TRACE(argument);
        AppProcess run(appProgram, {argument, "--data-dir", folder / "D"}, environment, folder.path());
        ASSERT_EQ(run.waitForExit(), 1);
        EXPECT_EQ(lines(run.errorOutput()).size(), 1u) << run.errorOutput();
        EXPECT_NE(run.errorOutput().find("DISPLAY"), std::string::npos);
        EXPECT_FALSE(fs::exists(folder / "D"));
        EXPECT_FALSE(fs::exists(folder / "home"));
    }
}

class AppEndToEndTest : public ::testing::Test {
protected:
    AppEndToEndTest()
    {
        for (const char* name : {"home", "config", "data", "cache", "runtime"})
            fs::create_directories(folder / name);
        fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        environment = {
            {"HOME", folder / "home"},
            {"XDG_CONFIG_HOME", folder / "config"},
            {"XDG_DATA_HOME", folder / "data"},
            {"XDG_CACHE_HOME", folder / "cache"},
            {"XDG_RUNTIME_DIR", folder / "runtime"},
            {"TMPDIR", folder / "runtime"},
            {"DISPLAY", server.displayName()},
            {"DBUS_SESSION_BUS_ADDRESS", bus.address()},
            {"LANG", "C.UTF-8"},
        };
        passSanitizerOptions(environment);
        fs::create_directories(data);
    }

    std::unique_ptr<AppProcess> start(std::vector<std::string> extra = {})
    {
        std::vector<std::string> arguments{"--data-dir", data.string(), "--skip-onboarding"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return std::make_unique<AppProcess>(appProgram, arguments, environment, folder.path());
    }

    // Waits for this launch's "launch.txt".
    bool waitForLaunch()
    {
        return testing::waitInFolder(data, [&] { return fs::exists(data / "launch.txt"); });
    }

    testing::ProcessResult run(const std::vector<std::string>& arguments)
    {
        std::vector<std::pair<std::string, std::string>> variables(environment.begin(), environment.end());
        return testing::runProcess(arguments, testing::ProcessOptions{.environment = variables});
    }

    std::string query(const std::string& sql) { return run({"sqlite3", (data / "Support" / "Tavlo.sqlite").string(), sql}).output; }

    // How many stored representations hold exactly this text, as sqlite3 prints it.
    std::string countOfText(const std::string& text)
    {
        return query("SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + text + "';");
    }

    // Focuses a window of the program and types a key into it through the server, as a user would.
    void pressKey(std::uint32_t window, const std::string& key)
    {
        ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(window)}).exitCode, 0);
        ASSERT_EQ(server.runClient({"xdotool", "key", key}).exitCode, 0);
    }

    testing::TemporaryDirectory folder;
    fs::path data = folder / "D";
    testing::XvfbServer server;
    testing::DBusSession bus;
    AppProcess::Environment environment;
};

TEST_F(AppEndToEndTest, AnIsolatedRunCapturesAnswersHandsOverAndQuitsCleanly)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    EXPECT_EQ(markNames(contents(data / "launch.txt")),
              (std::vector<std::string>{"main", "services", "models", "menuBar", "panel", "hotkeys", "ipc", "capture"}))
        << contents(data / "launch.txt");

    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied for the end-to-end test").exitCode, 0);
    EXPECT_TRUE(testing::waitInFolder(data / "Support", [&] {
        return countOfText("copied for the end-to-end test") == "1\n";
    })) << app->errorOutput();

    const testing::ProcessResult ping = run({toolProgram, "--data-dir", data.string(), "ping"});
    EXPECT_EQ(ping.exitCode, 0) << ping.output << ping.errorOutput;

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
    EXPECT_FALSE(fs::exists(data / "Support" / ".running"));
    EXPECT_FALSE(fs::exists(data / "Support" / "Tavlo.sqlite-wal"));
    EXPECT_EQ(query("PRAGMA quick_check;"), "ok\n");
    for (const char* place : {"home", "config", "data", "cache"})
        EXPECT_EQ(filesNamedForTavlo(folder / place), std::vector<fs::path>{}) << place;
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
    const std::string expected = "Previous run did not quit cleanly; quick_check passed";
    // The check runs beside the launch; its line comes shortly after.
    std::string log;
    EXPECT_TRUE(testing::waitInFolder(folder.path(), [&] {
        log = next->errorOutput();
        return log.find(expected) != std::string::npos;
    })) << log;
    next->signal(SIGINT);
    EXPECT_EQ(next->waitForExit(), 0) << next->errorOutput();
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
    EXPECT_NE(app->errorOutput().find("The library failed its launch check (damaged)"), std::string::npos)
        << app->errorOutput();
    EXPECT_EQ(contents(library), damaged) << "the library is left as it was while the user chooses";
    EXPECT_FALSE(fs::exists(data / "launch.txt"));

    // Without a sound backup to restore, "Start Empty" is the first button that takes the focus.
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

TEST_F(AppEndToEndTest, AMissingLibraryIsRestoredFromItsBackupOnTheRecoveryWindow)
{
    auto first = start();
    ASSERT_TRUE(waitForLaunch()) << first->errorOutput();
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "kept in the backup").exitCode, 0);
    ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] {
        return countOfText("kept in the backup") == "1\n";
    })) << first->errorOutput();
    first->signal(SIGTERM);
    ASSERT_EQ(first->waitForExit(), 0) << first->errorOutput();
    fs::create_directories(data / "Support" / "Backups");
    fs::rename(data / "Support" / "Tavlo.sqlite", data / "Support" / "Backups" / "Tavlo-2026-01-02-030405.sqlite");
    fs::remove(data / "launch.txt");

    testing::TitledWindowWatch windows(server.displayName());
    auto app = start();
    const auto recoveryWindow = windows.waitForWindow("Tavlo");
    ASSERT_TRUE(recoveryWindow) << windows.viewableTitles() << app->errorOutput();
    EXPECT_NE(app->errorOutput().find("The library failed its launch check (missing)"), std::string::npos)
        << app->errorOutput();
    // With a sound backup, "Restore Backup" is the first button that takes the focus.
    pressKey(*recoveryWindow, "space");

    // The launch completes, then tells the user what happened.
    const auto notice = windows.waitForWindow("Backup restored");
    ASSERT_TRUE(notice) << windows.viewableTitles() << app->errorOutput();
    EXPECT_TRUE(fs::exists(data / "launch.txt"));
    EXPECT_NE(app->errorOutput().find("Restored the newest backup from the recovery screen"), std::string::npos)
        << app->errorOutput();
    EXPECT_EQ(countOfText("kept in the backup"), "1\n");
    pressKey(*notice, "Return");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
