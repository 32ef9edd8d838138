// The shelf's pop-ups in the running application under Openbox and the accessibility bus: the
// Ctrl+K actions list and the Ctrl+/ shortcut sheet end inside the shelf, whose bottom is the
// screen's; the sheet's "Open in Window" opens the shortcuts window above the panel, and Esc closes
// it. Screenshots of the list and the sheet are left in "shelf-popup-screens" for looking.
#include "AppSession/AppSession.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using ShelfPopUpsEndToEnd = testing::AppSession;

// The window's bottom edge on the screen, from xdotool's geometry.
int bottomOf(const testing::XvfbServer& server, std::uint32_t window)
{
    const testing::ProcessResult geometry = server.runClient({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)});
    std::istringstream lines(geometry.output);
    int y = 0, height = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Y="))
            y = std::atoi(line.c_str() + 2);
        if (line.starts_with("HEIGHT="))
            height = std::atoi(line.c_str() + 7);
    }
    return y + height;
}

// The top-level windows from the bottom of the stack to its top, as the window manager keeps them.
std::vector<std::uint32_t> stacking(const testing::XvfbServer& server)
{
    const testing::ProcessResult listed = server.runClient({"xprop", "-root", "-notype", "_NET_CLIENT_LIST_STACKING"});
    std::vector<std::uint32_t> windows;
    for (std::size_t at = listed.output.find("0x"); at != std::string::npos; at = listed.output.find("0x", at + 2))
        windows.push_back(static_cast<std::uint32_t>(std::strtoul(listed.output.c_str() + at, nullptr, 16)));
    return windows;
}

TEST_F(ShelfPopUpsEndToEnd, TheActionsListAndTheSheetEndInsideTheShelfAndItsWindowOpensAboveIt)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    for (int number = 1; number <= 4; ++number)
        ASSERT_TRUE(copyText("shelf clip " + std::to_string(number))) << app->errorOutput();
    const fs::path screens = fs::current_path() / "shelf-popup-screens";
    fs::create_directories(screens);

    ASSERT_TRUE(showPanel()) << app->errorOutput();
    ASSERT_TRUE(waitUntil([&] { return panelHasKeyboard(); }));
    const std::optional<std::uint32_t> panel = visiblePanel();
    ASSERT_TRUE(panel);
    const int shelfBottom = bottomOf(server, *panel);
    struct PopUp {
        std::string chord;
        std::string name;
        std::string screenshot;
    };
    for (const PopUp& popUp :
         {PopUp{"ctrl+k", "Actions", "actions-list.png"}, PopUp{"ctrl+slash", "Keyboard Shortcuts", "shortcut-sheet.png"}}) {
        SCOPED_TRACE(popUp.name);
        keys({popUp.chord});
        const std::string bottom = element("dialog", popUp.name);
        ASSERT_EQ(bottom.find("not found"), std::string::npos) << bottom;
        EXPECT_LE(pointOf(bottom).y, shelfBottom) << "the pop-up runs past the shelf's bottom edge";
        screenshot(screens / popUp.screenshot);
        if (popUp.chord == "ctrl+k")
            keys({"Escape"});
    }

    testing::TitledWindowWatch windows(server.displayName());
    clickAt(element("button", "Open in Window"));
    const std::optional<std::uint32_t> window = windows.waitForWindow("Keyboard Shortcuts");
    ASSERT_TRUE(window) << windows.viewableTitles() << app->errorOutput();
    if (const std::optional<std::uint32_t> shown = visiblePanel()) {
        // Both are reparented by Openbox: the stack lists the clients themselves.
        const std::vector<std::uint32_t> stack = stacking(server);
        const auto place = [&](std::uint32_t id) { return std::find(stack.begin(), stack.end(), id) - stack.begin(); };
        ASSERT_LT(static_cast<std::size_t>(place(*window)), stack.size());
        EXPECT_GT(place(*window), place(*shown)) << "the shortcuts window opened under the panel";
    }
    keys({"Escape"});
    EXPECT_TRUE(windows.waitUntilGone("Keyboard Shortcuts")) << windows.viewableTitles();
}

} // namespace
} // namespace tavlo
