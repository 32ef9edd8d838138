// Settings that do what their rows say, through the real tavlo-app on the user's own profile (an
// isolated run reads no settings file), with the settings written where the application keeps
// them before it starts: the global paste delay passes between the clipboard write and the paste
// keystroke into a GTK field under Openbox, and a text never to be treated as sensitive is kept
// plain while another secret of its kind is not.
#include "AppSession/AppProcess.h"
#include "AppSession/AppSession.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

class SettingsTruthEndToEndTest : public testing::AppSession {
protected:
    // tavlo-app on the session's own profile with these settings (typed JSON, as stored), past
    // onboarding; waits until it runs.
    std::unique_ptr<testing::AppProcess> launchWith(const std::string& settings)
    {
        fs::create_directories(folder / "config" / "com.pemtar.Tavlo");
        std::ofstream(folder / "config" / "com.pemtar.Tavlo" / "Preferences.json")
            << R"({"hasFinishedOnboarding": {"bool": true}, )" << settings << "}";
        auto app = std::make_unique<testing::AppProcess>(testing::programs::app().string(), std::vector<std::string>{}, environment,
                                                         folder.path());
        EXPECT_TRUE(testing::waitInFolder(folder.path(), [&] { return app->errorOutput().find("Tavlo is running") != std::string::npos; }))
            << app->errorOutput();
        return app;
    }

    std::string libraryQuery(const std::string& sql) const { return run({"sqlite3", library.string(), sql}).output; }
    bool waitForLibrary(const std::string& sql, const std::string& expected) const
    {
        return testing::waitInFolder(library.parent_path(), [&] { return libraryQuery(sql) == expected; });
    }
    std::string storedCopiesOf(const std::string& text) const
    {
        return libraryQuery("SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + text + "';");
    }

    // The seconds of each ended signpost of that name in the application's log files.
    std::vector<double> signpostSeconds(const std::string& name) const
    {
        std::vector<double> seconds;
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            if (file.path().filename() != "tavlo.jsonl")
                continue;
            std::istringstream lines(testing::contentsOf(file.path()));
            for (std::string line; std::getline(lines, line);) {
                if (line.find("\"name\":\"" + name + "\"") == std::string::npos || line.find("\"phase\":\"end\"") == std::string::npos)
                    continue;
                if (const std::size_t at = line.find("\"elapsed\":"); at != std::string::npos)
                    seconds.push_back(std::strtod(line.c_str() + at + 10, nullptr));
            }
        }
        return seconds;
    }

    const fs::path library = folder / "data" / "com.pemtar.Tavlo" / "Tavlo.sqlite";
};

TEST_F(SettingsTruthEndToEndTest, AGlobalPasteDelayOf500MillisecondsPassesBetweenTheClipboardWriteAndTheKeystroke)
{
    startWindowManager();
    const fs::path received = folder / "gtk.text";
    testing::AppProcess field(
        "/usr/bin/python3",
        {(testing::sourceTree() / "tests/Tavlo/Journeys/text_field.py").string(), "gtk", received.string(), "delay-target"}, environment,
        folder.path());
    const testing::ProcessResult found = server.runClient({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^delay-target$"});
    ASSERT_EQ(found.exitCode, 0) << field.errorOutput();
    const std::string window = std::to_string(std::strtoul(found.output.c_str(), nullptr, 10));

    auto app = launchWith(R"("pasteDelay": {"integer": 500})");
    const std::string text = "pasted half a second after the write";
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
    ASSERT_TRUE(waitForLibrary("SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + text + "';", "1\n"))
        << app->errorOutput();

    ASSERT_EQ(xdotool({"mousemove", "--sync", "--window", window, "200", "40", "click", "1"}), 0);
    ASSERT_TRUE(waitUntil([&] { return server.runClient({"xdotool", "getactivewindow"}).output == window + "\n"; }));
    ASSERT_EQ(xdotool({"key", "ctrl+alt+v"}), 0);
    ASSERT_TRUE(waitUntil([&] { return panelHasKeyboard(); })) << app->errorOutput();
    ASSERT_EQ(xdotool({"key", "Return"}), 0);
    EXPECT_TRUE(testing::waitInFolder(folder.path(), [&] { return fs::exists(received) && testing::contentsOf(received) == text; }))
        << (fs::exists(received) ? testing::contentsOf(received) : std::string("nothing arrived")) << app->errorOutput();

    std::vector<double> waits;
    EXPECT_TRUE(testing::waitInFolder(folder.path(), [&] { return !(waits = signpostSeconds("Paste keystroke wait")).empty(); }))
        << app->errorOutput();
    ASSERT_EQ(waits.size(), 1u);
    std::cout << "Paste keystroke wait: " << waits.front() * 1000 << " ms\n";
    EXPECT_GE(waits.front(), 0.5);
    EXPECT_LT(waits.front(), 2.0) << "the wait is the delay, not a stall";

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

TEST_F(SettingsTruthEndToEndTest, ATextNeverTreatedAsSensitiveIsKeptPlainWhileAnotherSecretIsNot)
{
    auto app = launchWith(R"("notSensitivePatterns": {"array": [{"string": "4111 1111 1111 1111"}]})");
    // Card numbers: the classifier's surest sensitive copies; the first is the user's test card.
    const std::string testCard = "4111 1111 1111 1111";
    const std::string otherCard = "5555 5555 5555 4444";
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, testCard).exitCode, 0);
    EXPECT_TRUE(waitForLibrary("SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + testCard + "';", "1\n"))
        << app->errorOutput();
    EXPECT_EQ(libraryQuery("SELECT count(*) FROM clip WHERE deleted_at IS NULL AND sensitivity >= 1;"), "0\n");

    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, otherCard).exitCode, 0);
    EXPECT_TRUE(waitForLibrary("SELECT count(*) FROM clip WHERE deleted_at IS NULL AND sensitivity >= 1;", "1\n")) << app->errorOutput();
    EXPECT_EQ(storedCopiesOf(otherCard), "0\n") << "a secret is never stored in the clear";
    EXPECT_EQ(storedCopiesOf(testCard), "1\n");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
