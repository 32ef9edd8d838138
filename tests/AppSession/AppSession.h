// A private desktop session for end-to-end paths through the real tavlo-app: a temporary home
// with its XDG folders, a private X server and session bus, and on request the accessibility bus
// and Openbox. Programs started through it see exactly this session, with the sanitizer settings
// of the test run; the helpers read the screen through the accessibility scripts beside the tests
// and act as the user's hands through xdotool, waiting on conditions, never for a fixed time.
#pragma once

#include "AppSession/AppProcess.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class AppSession : public ::testing::Test {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };

protected:
    AppSession();
    // On a server whose `withHands` stand in for the user's own (XvfbServer): handClickAt and
    // handKeys act through them, everything else as on any server.
    explicit AppSession(XvfbServer::Input input);

    // The accessibility bus, with Qt's bridge on for the programs started after.
    void startAccessibility();
    // Openbox, running to the end of the test.
    void startWindowManager();
    // Both, as the paths through the panel need them.
    void startDesktop();
    // The panel, opened by its shortcut unless it shows already; false when it does not show.
    bool showPanel() const;
    bool panelShown() const;
    // Whether the shown panel's window holds the X keyboard focus, so that keys reach it.
    bool panelHasKeyboard() const;
    // The panel's window while it is viewable, found by its class since a window manager reparents
    // it; and the same, waited for.
    std::optional<std::uint32_t> visiblePanel() const;
    std::optional<std::uint32_t> waitForPanel(std::chrono::seconds limit = std::chrono::seconds(30)) const;
    // The visible window of exactly that title, waiting until it shows; none when it never does.
    std::optional<std::uint32_t> windowTitled(const std::string& title, std::chrono::seconds limit = std::chrono::seconds(30)) const;
    // Once the application runs, turns its panel layout setting to the palette: an isolated run
    // keeps its settings in memory and reads no settings file, so this goes through the panel's
    // own Ctrl+Alt+L, as a user does it. The panel is closed again after.
    bool usePalette() const;
    // The width of the application's widest visible window, the panel's while it shows.
    std::optional<int> panelWidth() const;
    // How many windows of the process are viewable: one more than before once a menu has opened.
    long visibleWindowsOf(const AppProcess& process) const;

    // tavlo-app on `data`, isolated and past onboarding.
    std::unique_ptr<AppProcess> start(std::vector<std::string> extra = {});
    // tavlo-app on `data` on its first run, once its onboarding window shows; that window's id in
    // `window`, none when it never showed.
    std::unique_ptr<AppProcess> startFirstRun(std::optional<std::uint32_t>& window);
    // Waits for this launch's "launch.txt".
    bool waitForLaunch();

    ProcessResult run(const std::vector<std::string>& arguments) const;
    std::string query(const std::string& sql) const;
    // Waits until the query prints `expected`.
    bool waitForQuery(const std::string& sql, const std::string& expected) const;
    // How many stored representations hold exactly this text, as sqlite3 prints it.
    std::string countOfText(const std::string& text) const;
    // Asks again until the condition holds or the limit passes (TestSupport/PollUntil.h).
    static bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(30));
    // Copies the text with xclip and waits until the library stores it.
    bool copyText(const std::string& text) const;

    // Runs one of the accessibility scripts beside the tests, its result file last, and returns
    // what it wrote there.
    std::string script(const std::string& name, std::vector<std::string> arguments) const;
    // A point of a named element, "x y", or "not found" and what was seen (atspi_element.py).
    std::string element(const std::string& mode, const std::string& name) const;
    static Point pointOf(const std::string& xy);

    int xdotool(std::vector<std::string> arguments) const;
    void keys(const std::vector<std::string>& pressed, int delay = 80) const;
    void type(const std::string& text, int delay = 40) const;
    void clickAt(const std::string& xy, const std::string& button = "1") const;
    // The user's own hands, on a session made with them: a click at a point ("x y") and keys.
    void handClickAt(const std::string& xy) const;
    void handKeys(const std::vector<std::string>& pressed) const;
    // Presses the left button at `from`, moves to `to` in steps and releases there, as a hand
    // drags. `started` runs after the first step, to wait until the drag has begun where a quick
    // release could come first; `atDrop` runs over `to` just before the release (a key held for it).
    struct DragSteps {
        std::function<void()> started;
        std::function<void()> atDrop;
    };
    void dragTo(Point from, Point to, const DragSteps& steps = {}) const;
    // What the screen shows, as a PNG.
    void screenshot(const std::filesystem::path& file) const;

    TemporaryDirectory folder;
    std::filesystem::path data = folder / "D";
    XvfbServer server;
    DBusSession bus;
    AppProcess::Environment environment;

private:
    std::unique_ptr<AppProcess> windowManager_;
};

} // namespace tavlo::testing
