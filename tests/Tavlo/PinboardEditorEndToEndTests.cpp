// The pinboard editor in the running application: under Openbox and the accessibility bus, with
// the palette layout, Ctrl+Alt+V opens the panel, the scope bar's add button (found by its spoken
// name) and its menu's "New Pinboard…" open the editor, "Work" is typed into its name, the
// shortcut recorder takes Ctrl+Alt+P while it holds the keyboard, and Create saves. The library
// holds the pinboard and its binding; once the panel has closed, the recorded shortcut opens it
// again on the new pinboard. On the shelf, the default layout, the editor opens over the shelf and
// is used by the keyboard alone: the name typed, Tab round to Create, and Space. There the screen
// shows the editor's window as the window itself reads, not the shelf under it.
#include "AppSession/AppSession.h"
#include "TestSupport/WindowGrab.h"
#include "UITestSupport/OtherXClient.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <sstream>

namespace tavlo {
namespace {

class PinboardEditorEndToEnd : public testing::AppSession {
protected:
    void clickOn(const std::string& name, const std::string& mode = "centre")
    {
        const std::string centre = element(mode, name);
        ASSERT_EQ(centre.find("not found"), std::string::npos) << name << ": " << centre << app->errorOutput();
        clickAt(centre);
    }

    // The add button's menu: New Pinboard…, then New Smart Pinboard….
    void openNewPinboardEditor()
    {
        ASSERT_TRUE(showPanel()) << app->errorOutput();
        clickOn("New Pinboard or Smart Pinboard");
        keys({"Down", "Return"});
        const std::string editor = element("centre", "New Pinboard");
        ASSERT_EQ(editor.find("not found"), std::string::npos) << editor << app->errorOutput();
    }

    // The application's own window (not one of the panel's class) that holds the point, and where
    // it is on the screen.
    struct ShownWindow {
        std::string id;
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<ShownWindow> applicationWindowAt(Point point) const
    {
        std::istringstream ids(server.runClient({"xdotool", "search", "--onlyvisible", "--classname", "^tavlo-app$"}).output);
        for (std::string id; std::getline(ids, id);) {
            ShownWindow window{.id = id};
            std::istringstream info(server.runClient({"xwininfo", "-id", id}).output);
            for (std::string line; std::getline(info, line);) {
                const auto value = [&](const std::string& label, int& into) {
                    if (const auto at = line.find(label); at != std::string::npos)
                        into = std::atoi(line.c_str() + at + label.size());
                };
                value("Absolute upper-left X:", window.x);
                value("Absolute upper-left Y:", window.y);
                value("Width:", window.width);
                value("Height:", window.height);
            }
            if (point.x >= window.x && point.x < window.x + window.width && point.y >= window.y && point.y < window.y + window.height)
                return window;
        }
        return std::nullopt;
    }

    // The share of the window's inner pixels (its rounded edge and arrow left out) that the screen
    // shows as the window itself reads them; the field's blinking caret may differ.
    double shareShownOnScreen(const ShownWindow& window) const
    {
        const testing::WindowGrab own = testing::WindowGrab::ofWindow(server, window.id);
        const testing::WindowGrab screen = testing::WindowGrab::ofScreen(server);
        constexpr int inset = 16;
        int same = 0, all = 0;
        for (int y = inset; y < own.height - inset; ++y) {
            for (int x = inset; x < own.width - inset; ++x) {
                ++all;
                same += own.pixel(x, y) == screen.pixel(window.x + x, window.y + y) ? 1 : 0;
            }
        }
        return all > 0 ? static_cast<double>(same) / all : 0;
    }

    std::unique_ptr<testing::AppProcess> app;
};

TEST_F(PinboardEditorEndToEnd, ARecordedShortcutSavedWithANewPinboardOpensThePanelOnIt)
{
    startDesktop();
    app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(usePalette()) << app->errorOutput();
    ASSERT_NO_FATAL_FAILURE(openNewPinboardEditor());
    // The name field has the focus as the editor opens.
    type("Work");

    // Typed only once the recorder holds the keyboard, so no other client can take the combination
    // first; asking for the keyboard runs xdotool in between, which paces the asking.
    testing::OtherXClient other(server.displayName());
    const auto recorderHoldsTheKeyboard = [&] { return xdotool({"getmouselocation"}) == 0 && !other.canGrabKeyboard(); };
    // The recorder's button, not the row's label of the same name.
    clickOn("Shortcut", "button");
    ASSERT_TRUE(waitUntil(recorderHoldsTheKeyboard)) << "recording took no keyboard grab" << app->errorOutput();
    ASSERT_EQ(xdotool({"key", "ctrl+alt+p"}), 0);
    EXPECT_TRUE(waitUntil([&] { return !recorderHoldsTheKeyboard(); })) << "the grab outlived recording";
    clickOn("Create", "button");

    const std::string binding = "SELECT p.name, b.action, b.key_code FROM hotkey_binding b JOIN pinboard p ON p.uuid = b.target_uuid "
                                "WHERE b.deleted_at IS NULL AND p.deleted_at IS NULL;";
    // 35 is the design's key code of P.
    EXPECT_TRUE(waitForQuery(binding, "Work|openPinboard|35\n")) << query(binding);

    // Esc is the panel's once the editor has gone and given the keyboard back.
    ASSERT_EQ(script("atspi_gone.py", {"New Pinboard"}), "gone");
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    ASSERT_TRUE(waitUntil([&] { return !panelShown(); })) << "the panel stayed open";
    ASSERT_EQ(xdotool({"key", "ctrl+alt+p"}), 0);
    ASSERT_TRUE(waitForPanel()) << app->errorOutput();
    const std::string onWork = element("prefix", "Tavlo, Work, ");
    EXPECT_EQ(onWork.find("not found"), std::string::npos) << onWork;

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

TEST_F(PinboardEditorEndToEnd, OnTheShelfTheKeyboardAloneCreatesAPinboard)
{
    startDesktop();
    app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_NO_FATAL_FAILURE(openNewPinboardEditor());
    type("Home");
    const std::optional<ShownWindow> editor = applicationWindowAt(pointOf(element("centre", "New Pinboard")));
    ASSERT_TRUE(editor) << "no window of the application holds the editor";
    EXPECT_GT(shareShownOnScreen(*editor), 0.98) << "the screen does not show the editor over the shelf";
    screenshot(std::filesystem::current_path() / "pinboard-editor-on-shelf.png");
    // Name, colours, icon, shortcut, Cancel, Create.
    keys({"Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    EXPECT_TRUE(waitForQuery("SELECT name FROM pinboard WHERE deleted_at IS NULL AND name = 'Home';", "Home\n"))
        << query("SELECT name FROM pinboard;");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
