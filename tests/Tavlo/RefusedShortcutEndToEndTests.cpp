// Another program holds Ctrl+Alt+V before Tavlo starts: the user is told wherever they look. The
// onboarding's shortcut step says so in place of "That's it", the diagnostics report names the
// shortcut, Settings › Shortcuts says it under the panel's row with a button to choose another,
// and the panel opened from the tray carries a banner whose button opens those settings.
#include "AppSession/AppSession.h"
#include "Platform/Desktop/X11KeyGrabber.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/SourceTree.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t keyV = 9;
constexpr std::uint32_t ctrlAlt = 256 | 2048;

class RefusedShortcutEndToEnd : public testing::AppSession {
protected:
    // What atspi_settings.py answers for `arguments` over the running program.
    std::string settingsScript(std::vector<std::string> arguments) const { return script("atspi_settings.py", std::move(arguments)); }
};

TEST_F(RefusedShortcutEndToEnd, AShortcutAnotherProgramHoldsIsToldInOnboardingDoctorSettingsAndTheTraysPanel)
{
    startAccessibility();
    // A tray of the StatusNotifierItem kind, whose host the test plays.
    const fs::path watcher = folder / "watcher";
    fs::create_directories(watcher);
    const fs::path registrations = watcher / "registrations";
    bus.startMockTemplate((testing::sourceTree() / "tests/TestSupport/status_notifier_watcher.py").string(),
                          "org.kde.StatusNotifierWatcher", R"({"registrations": ")" + registrations.string() + R"("})");
    X11KeyGrabber otherProgram(server.displayName(), "other-program");
    ASSERT_EQ(otherProgram.grab(keyV, ctrlAlt, KeyGrabbing::Mode::shortcut).outcome, KeyGrabbing::Outcome::granted);
    testing::TitledWindowWatch windows(server.displayName());

    // A first run, onboarding open: its shortcut step follows the welcome.
    auto app = std::make_unique<testing::AppProcess>(testing::programs::app().string(),
                                                     std::vector<std::string>{"--data-dir", data.string()}, environment, folder.path());
    const auto welcome = windows.waitForWindow("Welcome to Tavlo");
    ASSERT_TRUE(welcome) << windows.viewableTitles() << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(*welcome)}).exitCode, 0);
    ASSERT_EQ(server.runClient({"xdotool", "key", "Return"}).exitCode, 0);
    EXPECT_EQ(settingsScript({"showing", "Another program holds Ctrl+Alt+V"}), "showing\n")
        << "the shortcut step does not say it: " << app->errorOutput();

    const testing::ProcessResult doctor = run({testing::programs::tool().string(), "--data-dir", data.string(), "doctor"});
    EXPECT_NE(doctor.output.find("  Refused: togglePanel Ctrl+Alt+V: another program holds it"), std::string::npos)
        << doctor.output << doctor.errorOutput;

    // Settings › Shortcuts, as a second start opens it once onboarding is put away.
    windows.askToClose(*welcome);
    ASSERT_TRUE(windows.waitUntilGone("Welcome to Tavlo")) << app->errorOutput();
    EXPECT_EQ(start()->waitForExit(), 0);
    const auto settings = windows.waitForWindow("Settings");
    ASSERT_TRUE(settings) << windows.viewableTitles() << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(*settings)}).exitCode, 0);
    ASSERT_EQ(server.runClient({"xdotool", "type", "--delay", "20", "Open Tavlo"}).exitCode, 0);
    ASSERT_EQ(server.runClient({"xdotool", "key", "Return"}).exitCode, 0);
    EXPECT_EQ(settingsScript({"showing", "Held by another program"}), "showing\n") << app->errorOutput();
    EXPECT_EQ(settingsScript({"press", "Choose Another…"}), "pressed\n") << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "key", "Escape"}).exitCode, 0);
    windows.askToClose(*settings);
    ASSERT_TRUE(windows.waitUntilGone("Settings")) << app->errorOutput();

    // The tray's "Open Tavlo" shows the panel, whose banner offers another shortcut.
    std::string item;
    ASSERT_TRUE(testing::waitInFolder(watcher,
                                      [&] {
                                          std::ifstream file(registrations);
                                          std::getline(file, item);
                                          return !item.empty();
                                      }))
        << "the tray item did not register: " << app->errorOutput();
    bus.run({"/usr/bin/python3", (testing::sourceTree() / "tests/TestSupport/status_notifier_host.py").string(), "activate", item});
    ASSERT_TRUE(windows.waitForWindow("Tavlo")) << "the tray's menu did not open: " << app->errorOutput();
    // From the menu's foot: Quit, Restart, Settings…, Privacy Ledger, then Open Tavlo.
    keys({"Up", "Up", "Up", "Up", "Up", "Return"});
    const std::string choose = element("button", "Choose Another…");
    ASSERT_FALSE(choose.starts_with("not found")) << choose << app->errorOutput();
    clickAt(choose);
    EXPECT_TRUE(windows.waitForWindow("Settings")) << "the banner's button opens no settings: " << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
