#include "AppSession/AppSession.h"

#include "AppSession/Screenshot.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/PollUntil.h"
#include "TestSupport/SourceTree.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace tavlo::testing {

namespace fs = std::filesystem;

AppSession::AppSession() : AppSession(XvfbServer::Input::postedOnly)
{
}

AppSession::AppSession(XvfbServer::Input input) : server(input)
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
    AppProcess::passSanitizerSettings(environment);
    fs::create_directories(data);
}

void AppSession::startAccessibility()
{
    bus.startService({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {{"DISPLAY", server.displayName()}});
    bus.waitForName("org.a11y.Bus");
    environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
}

void AppSession::startWindowManager()
{
    // A window mapped while Openbox still takes over the screen may never be managed, or shown
    // (an xterm stayed unmapped, 1x1, though Openbox already named itself on the root window):
    // clients start once Openbox runs the command it runs when its start is complete.
    const std::filesystem::path running = folder / "openbox-running";
    windowManager_ = std::make_unique<AppProcess>(
        "/usr/bin/openbox", std::vector<std::string>{"--startup", "/usr/bin/touch " + running.string()}, environment, folder.path());
    ASSERT_TRUE(waitInFolder(folder.path(), [&] { return std::filesystem::exists(running); }))
        << "Openbox did not start: " << windowManager_->errorOutput();
}

void AppSession::startDesktop()
{
    startAccessibility();
    startWindowManager();
}

bool AppSession::panelShown() const
{
    return visiblePanel().has_value();
}

std::optional<std::uint32_t> AppSession::visiblePanel() const
{
    // xdotool walks every window of the display and fails when one goes away under the walk, as a
    // paste's flight window does. Such a failure says something on standard error, where finding
    // nothing does not, and the walk is taken again rather than read as "no panel".
    constexpr int attempts = 10;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const ProcessResult found = server.runClient({"xdotool", "search", "--onlyvisible", "--class", "^com\\.pemtar\\.Tavlo$"});
        if (found.exitCode == 0)
            return static_cast<std::uint32_t>(std::strtoul(found.output.c_str(), nullptr, 10));
        if (found.errorOutput.empty())
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> AppSession::waitForPanel(std::chrono::seconds limit) const
{
    std::optional<std::uint32_t> panel;
    waitUntil([&] { return (panel = visiblePanel()).has_value(); }, limit);
    return panel;
}

std::optional<std::uint32_t> AppSession::windowTitled(const std::string& title, std::chrono::seconds limit) const
{
    // Asked at the session's polling period rather than with xdotool's own --sync, which looks
    // again only every half second, up to that much for each window a journey waits for.
    std::optional<std::uint32_t> window;
    waitUntil(
        [&] {
            const ProcessResult found = server.runClient({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
            if (found.exitCode == 0)
                window = static_cast<std::uint32_t>(std::strtoul(found.output.c_str(), nullptr, 10));
            return window.has_value();
        },
        limit);
    return window;
}

bool AppSession::showPanel() const
{
    if (panelShown())
        return true;
    return xdotool({"key", "ctrl+alt+v"}) == 0 && waitUntil([&] { return panelShown(); });
}

bool AppSession::panelHasKeyboard() const
{
    const std::optional<std::uint32_t> panel = visiblePanel();
    const ProcessResult focus = server.runClient({"xdotool", "getwindowfocus"});
    return panel && focus.exitCode == 0 && std::strtoul(focus.output.c_str(), nullptr, 10) == *panel;
}

bool AppSession::usePalette() const
{
    // The layout key is the panel's own, not a global shortcut: sent before the window manager
    // gave the shown panel the keyboard, it reached no window.
    if (!showPanel() || !waitUntil([&] { return panelHasKeyboard(); }))
        return false;
    // The panel window takes the palette's width once the layout has changed; only then is it
    // closed, so that the closing shortcut cannot meet a window still being remapped, which under
    // load left the panel open. The shortcut, global, closes it whichever window holds the keyboard.
    constexpr int widestPalette = 1000;
    if (xdotool({"key", "ctrl+alt+l"}) != 0 || !waitUntil([&] {
            const std::optional<int> width = panelWidth();
            return width && *width <= widestPalette;
        }))
        return false;
    return xdotool({"key", "ctrl+alt+v"}) == 0 && waitUntil([&] { return !panelShown(); });
}

std::optional<int> AppSession::panelWidth() const
{
    const auto result = server.runClient({"xdotool", "search", "--onlyvisible", "--class", "^com\\.pemtar\\.Tavlo$", "getwindowgeometry"});
    if (result.exitCode != 0)
        return std::nullopt;
    // "  Geometry: 820x500" for each visible window of the application; the panel is the widest.
    std::optional<int> widest;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("Geometry: ");
        if (at != std::string::npos) {
            const int width = std::atoi(line.c_str() + at + 10);
            widest = std::max(widest.value_or(0), width);
        }
    }
    return widest;
}

long AppSession::visibleWindowsOf(const AppProcess& process) const
{
    const ProcessResult found = server.runClient({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(process.pid())});
    return std::count(found.output.begin(), found.output.end(), '\n');
}

std::unique_ptr<AppProcess> AppSession::start(std::vector<std::string> extra)
{
    std::vector<std::string> arguments{"--data-dir", data.string(), "--skip-onboarding"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return std::make_unique<AppProcess>(programs::app().string(), arguments, environment, folder.path());
}

std::unique_ptr<AppProcess> AppSession::startFirstRun(std::optional<std::uint32_t>& window)
{
    auto app = std::make_unique<AppProcess>(programs::app().string(), std::vector<std::string>{"--data-dir", data.string()}, environment,
                                            folder.path());
    window = windowTitled("Welcome to Tavlo");
    return app;
}

bool AppSession::waitForLaunch()
{
    return waitInFolder(data, [&] { return fs::exists(data / "launch.txt"); });
}

ProcessResult AppSession::run(const std::vector<std::string>& arguments) const
{
    std::vector<std::pair<std::string, std::string>> variables(environment.begin(), environment.end());
    return runProcess(arguments, ProcessOptions{.environment = variables});
}

std::string AppSession::query(const std::string& sql) const
{
    return run({"sqlite3", (data / "Support" / "Tavlo.sqlite").string(), sql}).output;
}

bool AppSession::waitForQuery(const std::string& sql, const std::string& expected) const
{
    return waitInFolder(data / "Support", [&] { return query(sql) == expected; });
}

std::string AppSession::countOfText(const std::string& text) const
{
    return query("SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + text + "';");
}

bool AppSession::waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    return pollUntil(condition, limit);
}

bool AppSession::copyText(const std::string& text) const
{
    if (server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode != 0)
        return false;
    // A link or a rich text stores the text in more than one representation.
    return waitInFolder(data / "Support", [&] {
        const std::string count = countOfText(text);
        return !count.empty() && count != "0\n";
    });
}

std::string AppSession::script(const std::string& name, std::vector<std::string> arguments) const
{
    const fs::path result = folder / (name + ".txt");
    fs::remove(result);
    arguments.insert(arguments.begin(), {"/usr/bin/python3", (sourceTree() / "tests/Tavlo" / name).string()});
    arguments.push_back(result.string());
    run(arguments);
    return contentsOf(result);
}

std::string AppSession::element(const std::string& mode, const std::string& name) const
{
    return script("atspi_element.py", {mode, name});
}

AppSession::Point AppSession::pointOf(const std::string& xy)
{
    Point point;
    std::istringstream(xy) >> point.x >> point.y;
    return point;
}

int AppSession::xdotool(std::vector<std::string> arguments) const
{
    arguments.insert(arguments.begin(), "xdotool");
    return server.runClient(arguments).exitCode;
}

void AppSession::keys(const std::vector<std::string>& pressed, int delay) const
{
    std::vector<std::string> arguments{"key", "--delay", std::to_string(delay)};
    arguments.insert(arguments.end(), pressed.begin(), pressed.end());
    ASSERT_EQ(xdotool(arguments), 0);
}

void AppSession::type(const std::string& text, int delay) const
{
    ASSERT_EQ(xdotool({"type", "--delay", std::to_string(delay), text}), 0);
}

void AppSession::clickAt(const std::string& xy, const std::string& button) const
{
    const Point point = pointOf(xy);
    ASSERT_TRUE(server.movePointerTo(point.x, point.y));
    ASSERT_EQ(xdotool({"click", button}), 0);
}

void AppSession::handClickAt(const std::string& xy) const
{
    const Point point = pointOf(xy);
    ASSERT_TRUE(server.handClick(point.x, point.y));
}

void AppSession::handKeys(const std::vector<std::string>& pressed) const
{
    ASSERT_TRUE(server.handKeys(pressed));
}

void AppSession::dragTo(Point from, Point to, const DragSteps& steps) const
{
    ASSERT_TRUE(server.movePointerTo(from.x, from.y));
    ASSERT_EQ(xdotool({"mousedown", "1"}), 0);
    constexpr int count = 8;
    for (int step = 1; step <= count; ++step) {
        ASSERT_TRUE(server.movePointerTo(from.x + (to.x - from.x) * step / count, from.y + (to.y - from.y) * step / count));
        if (step == 1 && steps.started)
            steps.started();
    }
    if (steps.atDrop)
        steps.atDrop();
    ASSERT_EQ(xdotool({"mouseup", "1"}), 0);
}

void AppSession::screenshot(const fs::path& file) const
{
    saveScreenshot(server, file);
}

} // namespace tavlo::testing
