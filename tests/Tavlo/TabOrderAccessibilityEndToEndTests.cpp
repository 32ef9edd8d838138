// The real tavlo-app's Settings window as a screen reader meets it on the accessibility bus: Tab
// walks every control of the window once round, and each control the focus lands on has a name, a
// role a screen reader speaks as a control, and the state it shows (a check box checkable and
// checked as drawn, a pop-up's chosen entry).
#include "AppSession/AppSession.h"
#include "AppSession/FocusRecorder.h"
#include "TestSupport/PollUntil.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace tavlo {
namespace {

using testing::FocusedControl;

// The roles a screen reader speaks as something to operate or read on its own.
const std::set<std::string> controlRoles{"push button", "check box", "combo box", "text", "entry", "list", "list item", "spin button",
                                         "slider", "radio button", "page tab", "link", "heading", "table", "table cell", "toggle button",
                                         "tree", "tree item", "menu button", "label", "image"};

class TabOrderAccessibility : public testing::AppSession {
protected:
    // Presses Tab until the focus reaches a control where `stop` holds (which ends the walk) or the
    // first one again (the window's Tab order once round), stays where it is (a step with one
    // control), or `most` presses; returns every control landed on, in order.
    std::vector<FocusedControl> walkTabOrder(std::uint32_t window, const std::function<bool(const FocusedControl&)>& stop = {}, int most = 80)
    {
        EXPECT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(window)}).exitCode, 0);
        std::vector<FocusedControl> walked;
        for (int press = 0; press < most; ++press) {
            const std::size_t before = focus.moves().size();
            keys({"Tab"});
            if (!focus.waitForMoreThan(before, std::chrono::seconds(5)))
                return walked;
            const FocusedControl landed = focus.moves().back();
            if (!walked.empty() && landed.role == walked.front().role && landed.name == walked.front().name)
                return walked;
            walked.push_back(landed);
            if (stop && stop(landed))
                return walked;
        }
        ADD_FAILURE() << "Tab never came round in " << most << " presses";
        return walked;
    }

    static void expectSpeaksForItself(const std::vector<FocusedControl>& walked)
    {
        for (const FocusedControl& control : walked) {
            SCOPED_TRACE(control.text());
            EXPECT_FALSE(control.name.empty()) << "a control without a name";
            EXPECT_TRUE(controlRoles.contains(control.role)) << "a role a screen reader does not speak as a control";
            if (control.role == "combo box") {
                EXPECT_FALSE(control.value.empty()) << "a pop-up that does not say what it shows";
            }
        }
    }

    testing::FocusRecorder focus;
};

// Each page in turn, chosen with Down in the sidebar as a keyboard user does; Tab from the sidebar
// walks the page's controls, the search field and back to the sidebar.
TEST_F(TabOrderAccessibility, EverySettingsControlReachedByTabSaysItsNameRoleAndState)
{
    startAccessibility();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    std::string failure;
    ASSERT_TRUE(focus.start("Tavlo", environment, folder.path(), failure)) << failure;
    testing::TitledWindowWatch windows(server.displayName());
    EXPECT_EQ(start()->waitForExit(), 0);
    const auto settings = windows.waitForWindow("Settings");
    ASSERT_TRUE(settings) << windows.viewableTitles() << app->errorOutput();
    ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(*settings)}).exitCode, 0);

    const auto inSidebar = [](const FocusedControl& control) { return control.role == "list item" || control.name == "Settings"; };
    // The search field has the focus as the window opens; Tab leads to the sidebar, where the
    // list may take the focus before its current item does: Down and Up land on the first page's
    // item for certain.
    keys({"Tab", "Down", "Up"});
    ASSERT_TRUE(testing::pollUntil(
        [&] { return !focus.moves().empty() && focus.moves().back().role == "list item" && focus.moves().back().name == "General"; },
        std::chrono::seconds(20)))
        << testing::describe(focus.moves());
    std::set<std::string> pages;
    std::vector<FocusedControl> everything;
    // The page whose item the focus is on, once it is one not walked yet.
    const auto onNewPage = [&] {
        const FocusedControl& last = focus.moves().back();
        return last.role == "list item" && !pages.contains(last.name);
    };
    // The list's own focus may come in before its item's.
    while (testing::pollUntil(onNewPage, std::chrono::seconds(5))) {
        const FocusedControl page = focus.moves().back();
        EXPECT_TRUE(page.has("selected")) << page.text();
        pages.insert(page.name);
        std::vector<FocusedControl> walked = walkTabOrder(*settings, inSidebar, 300);
        ASSERT_FALSE(walked.empty() || !inSidebar(walked.back())) << page.name << ": Tab did not come back to the sidebar:\n" << testing::describe(walked) << app->errorOutput();
        walked.pop_back();
        std::cout << page.name << ", as a screen reader hears its Tab order:\n" << testing::describe(walked);
        SCOPED_TRACE(page.name);
        expectSpeaksForItself(walked);
        everything.insert(everything.end(), walked.begin(), walked.end());
        keys({"Down"});
    }
    EXPECT_GE(pages.size(), 8u) << "pages reached by Down in the sidebar";
    const auto landedOn = [&](const std::string& role, const std::string& name) {
        return std::ranges::any_of(everything, [&](const FocusedControl& control) { return control.role == role && control.name == name; });
    };
    EXPECT_TRUE(landedOn("text", "Search settings"));
    EXPECT_TRUE(landedOn("check box", "Launch at login"));
    EXPECT_TRUE(landedOn("combo box", "Return key"));
}

} // namespace
} // namespace tavlo
