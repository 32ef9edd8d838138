// The paste queue in the running application as a new user meets it, with sounds turned on in the
// settings file of an empty profile: under
// Openbox, the accessibility bus and a private sound server whose only output is a null sink,
// Super+Ctrl+C starts collecting and the heads-up display appears; two copies are collected and
// the display counts them; Ctrl+Alt+V opens the palette, whose queue pill reads "Queue, 2 clips"
// and whose queue strip shows the first entry as tile 1. The sink's monitor records the capture
// sounds above silence. Screenshots of the display and the palette are left in the test's
// working folder ("queue-hud.xwd", "queue-palette.xwd").
#include "AppProcess.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;

// The largest magnitude among 16-bit little-endian samples.
int loudest(const std::string& samples)
{
    int peak = 0;
    for (std::size_t at = 0; at + 1 < samples.size(); at += 2) {
        const auto value = static_cast<std::int16_t>(static_cast<std::uint8_t>(samples[at]) | static_cast<std::uint8_t>(samples[at + 1]) << 8);
        peak = std::max(peak, std::abs(static_cast<int>(value)));
    }
    return peak;
}

TEST(QueueEndToEnd, CollectingShowsTheDisplayThePaletteCountsTheQueueAndCapturesAreHeard)
{
    testing::TemporaryDirectory folder;
    for (const char* name : {"home", "config/com.pemtar.Tavlo", "data", "cache", "runtime"})
        fs::create_directories(folder / name);
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    std::ofstream(folder / "config/com.pemtar.Tavlo/Preferences.json") << R"({"hasFinishedOnboarding": {"bool": true}, "soundsEnabled": {"bool": true}, "panelLayout": {"string": "palette"}})";
    testing::XvfbServer server;
    testing::DBusSession bus;
    const fs::path soundSocket = folder / "runtime" / "sound";
    AppProcess::Environment environment{
        {"HOME", folder / "home"},       {"XDG_CONFIG_HOME", folder / "config"}, {"XDG_DATA_HOME", folder / "data"},
        {"XDG_CACHE_HOME", folder / "cache"}, {"XDG_RUNTIME_DIR", folder / "runtime"}, {"TMPDIR", folder / "runtime"},
        {"DISPLAY", server.displayName()}, {"DBUS_SESSION_BUS_ADDRESS", bus.address()},   {"LANG", "C.UTF-8"},
        {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}, {"PULSE_SERVER", "unix:" + soundSocket.string()},
    };
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "PATH"})
        if (const char* value = std::getenv(name))
            environment[name] = value;
    bus.startService({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {{"DISPLAY", server.displayName()}});
    bus.waitForName("org.a11y.Bus");
    AppProcess sound("/usr/bin/pulseaudio",
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-L", "module-null-sink sink_name=tavlo",
                      "-L", "module-native-protocol-unix socket=" + soundSocket.string()},
                     environment, folder.path());
    ASSERT_TRUE(testing::waitInFolder(folder / "runtime", [&] { return fs::exists(soundSocket); })) << sound.errorOutput();
    const fs::path recording = folder / "recording";
    fs::create_directories(recording);
    AppProcess monitor("/usr/bin/parec", {"-d", "tavlo.monitor", "--raw", "--format=s16le", "--rate=48000", "--channels=1"}, environment, recording);
    AppProcess windowManager("/usr/bin/openbox", {}, environment, folder.path());
    // The user's own profile: an isolated run keeps its settings in memory, sounds off.
    AppProcess app(testing::programs::app().string(), {}, environment, folder.path());
    ASSERT_TRUE(testing::waitInFolder(folder.path(), [&] { return app.errorOutput().find("Tavlo is running") != std::string::npos; }))
        << app.errorOutput();

    std::vector<std::pair<std::string, std::string>> variables(environment.begin(), environment.end());
    const auto element = [&](const std::string& name) {
        const fs::path result = folder / "element.txt";
        testing::runProcess({"/usr/bin/python3", (testing::sourceTree() / "tests/Tavlo/atspi_element.py").string(), "centre", name, result.string()},
                            testing::ProcessOptions{.environment = variables});
        return testing::contentsOf(result);
    };
    const auto screenshot = [&](const std::string& name) { server.runClient({"xwd", "-root", "-silent", "-out", (fs::current_path() / name).string()}); };

    ASSERT_EQ(server.runClient({"xdotool", "key", "super+ctrl+c"}).exitCode, 0);
    const std::string collecting = element("Collecting");
    ASSERT_EQ(collecting.find("not found"), std::string::npos) << collecting << app.errorOutput();
    for (const char* text : {"first queued clip", "second queued clip"}) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        const std::string count = element(std::string(text) == "first queued clip" ? "1 clip" : "2 clips");
        ASSERT_EQ(count.find("not found"), std::string::npos) << count << app.errorOutput();
    }
    screenshot("queue-hud.xwd");

    ASSERT_EQ(server.runClient({"xdotool", "key", "ctrl+alt+v"}).exitCode, 0);
    const std::string pill = element("Queue, 2 clips");
    EXPECT_EQ(pill.find("not found"), std::string::npos) << pill << app.errorOutput();
    const std::string tile = element("1, first queued clip");
    EXPECT_EQ(tile.find("not found"), std::string::npos) << tile;
    screenshot("queue-palette.xwd");
    ASSERT_EQ(server.runClient({"xdotool", "key", "Escape"}).exitCode, 0);

    monitor.signal(SIGTERM);
    monitor.waitForExit();
    EXPECT_GT(loudest(monitor.output()), 1000) << "the null sink heard " << monitor.output().size() << " bytes of silence; " << app.errorOutput();

    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
}

} // namespace
} // namespace tavlo
