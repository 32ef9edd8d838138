// The paste queue in the running application as a new user meets it, with sounds turned on in the
// settings file of an empty profile: under
// Openbox, the accessibility bus and a private sound server whose only output is a null sink,
// Super+Ctrl+C starts collecting and the heads-up display appears; two copies are collected and
// the display counts them; Ctrl+Alt+V opens the palette, whose queue pill reads "Queue, 2 clips"
// and whose queue strip shows the first entry as tile 1; Escape, then Super+Ctrl+C ends collecting,
// and two Ctrl+V in the window in front paste both entries in order. The sink's monitor records the
// capture sounds above silence. Screenshots of the display and the palette are left in the test's
// working folder ("queue-hud.png", "queue-palette.png").
#include "AppSession/AppSession.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/PastingTestWindow.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using QueueEndToEnd = testing::AppSession;

// The largest magnitude among 16-bit little-endian samples.
int loudest(const std::string& samples)
{
    int peak = 0;
    for (std::size_t at = 0; at + 1 < samples.size(); at += 2) {
        const auto value =
            static_cast<std::int16_t>(static_cast<std::uint8_t>(samples[at]) | static_cast<std::uint8_t>(samples[at + 1]) << 8);
        peak = std::max(peak, std::abs(static_cast<int>(value)));
    }
    return peak;
}

TEST_F(QueueEndToEnd, CollectingShowsTheDisplayThePaletteCountsTheQueueAndCapturesAreHeard)
{
    fs::create_directories(folder / "config/com.pemtar.Tavlo");
    std::ofstream(folder / "config/com.pemtar.Tavlo/Preferences.json")
        << R"({"hasFinishedOnboarding": {"bool": true}, "soundsEnabled": {"bool": true}, "panelLayout": {"string": "palette"}})";
    const fs::path soundSocket = folder / "runtime" / "sound";
    environment["PULSE_SERVER"] = "unix:" + soundSocket.string();
    startAccessibility();
    testing::AppProcess sound("/usr/bin/pulseaudio",
                              {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-L", "module-null-sink sink_name=tavlo",
                               "-L", "module-native-protocol-unix socket=" + soundSocket.string()},
                              environment, folder.path());
    ASSERT_TRUE(testing::waitInFolder(folder / "runtime", [&] { return fs::exists(soundSocket); })) << sound.errorOutput();
    const fs::path recording = folder / "recording";
    fs::create_directories(recording);
    // The null sink renders only while a sound plays. At the recorder's default latency the server
    // hands it the sink's sound in pieces of up to two seconds, and the last piece before the sink
    // falls idle may never come; asked for a short one, the recorder has each sound within moments.
    testing::AppProcess monitor("/usr/bin/parec",
                                {"-d", "tavlo.monitor", "--raw", "--format=s16le", "--rate=48000", "--channels=1", "--latency-msec=20"},
                                environment, recording);
    startWindowManager();
    testing::PastingTestWindow editor(server.displayName(), "UTF8_STRING", testing::PastingTestWindow::Placement::managed);
    // The user's own profile: an isolated run keeps its settings in memory, sounds off.
    testing::AppProcess app(testing::programs::app().string(), {}, environment, folder.path());
    ASSERT_TRUE(testing::waitInFolder(folder.path(), [&] { return app.errorOutput().find("Tavlo is running") != std::string::npos; }))
        << app.errorOutput();

    const auto element = [&](const std::string& name) { return AppSession::element("centre", name); };
    const auto screenshotAs = [&](const std::string& name) { screenshot(fs::current_path() / name); };

    ASSERT_EQ(xdotool({"key", "super+ctrl+c"}), 0);
    const std::string collecting = element("Collecting");
    ASSERT_EQ(collecting.find("not found"), std::string::npos) << collecting << app.errorOutput();
    for (const char* text : {"first queued clip", "second queued clip"}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        const std::string count = element(std::string(text) == "first queued clip" ? "1 clip" : "2 clips");
        ASSERT_EQ(count.find("not found"), std::string::npos) << count << app.errorOutput();
    }
    screenshotAs("queue-hud.png");

    ASSERT_EQ(xdotool({"key", "ctrl+alt+v"}), 0);
    const std::string pill = element("Queue, 2 clips");
    EXPECT_EQ(pill.find("not found"), std::string::npos) << pill << app.errorOutput();
    const std::string tile = element("1, first queued clip");
    EXPECT_EQ(tile.find("not found"), std::string::npos) << tile;
    screenshotAs("queue-palette.png");
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);

    ASSERT_EQ(xdotool({"key", "super+ctrl+c"}), 0);
    ASSERT_EQ(xdotool({"windowactivate", "--sync", std::to_string(editor.window())}), 0);
    int position = 1;
    for (const std::string expected : {"first queued clip", "second queued clip"}) {
        // As a user would, waits for the display to name the entry the next paste brings.
        const std::string next = element(std::to_string(position++) + " of 2");
        ASSERT_EQ(next.find("not found"), std::string::npos) << next << app.errorOutput();
        ASSERT_EQ(xdotool({"key", "ctrl+v"}), 0);
        const std::optional<testing::PastingTestWindow::Paste> paste = editor.nextPaste();
        ASSERT_TRUE(paste.has_value()) << "nothing was pasted; " << app.errorOutput();
        EXPECT_EQ(paste->content, expected);
    }

    // The recorder writes what it is handed to its file in the recording folder as it comes.
    EXPECT_TRUE(testing::waitInFolder(recording, [&] { return loudest(monitor.output()) > 1000; }))
        << "the null sink heard " << monitor.output().size() << " bytes of silence; " << app.errorOutput();
    monitor.signal(SIGTERM);
    monitor.waitForExit();

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

} // namespace
} // namespace tavlo
