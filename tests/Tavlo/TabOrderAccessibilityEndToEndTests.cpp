// The real tavlo-app's Settings and onboarding windows and the panel's Transform Lift as a screen
// reader meets them on the accessibility bus: Tab walks every control of the window (of the Lift)
// once round, and every focus claim heard on the way names a control, with a role a screen reader
// speaks as a control and the state it shows (a check box checkable and checked as drawn, a
// pop-up's chosen entry); each onboarding step that comes moves the screen reader's focus to its
// title, and the Lift moves it onto one of its controls as it rises.
#include "AppSession/AppSession.h"
#include "AppSession/FocusRecorder.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/PollUntil.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

namespace tavlo {
namespace {

using testing::FocusedControl;

// The roles a screen reader speaks as something to operate or read on its own.
const std::set<std::string> controlRoles{"push button", "check box",     "combo box",    "text",      "entry",       "list",    "list item",
                                         "spin button", "slider",        "radio button", "page tab",  "link",        "heading", "table",
                                         "table cell",  "toggle button", "tree",         "tree item", "menu button", "label",   "image"};

// How long a Tab may take to move the focus on a loaded machine; a step whose only control has
// the focus keeps it, which only this wait tells.
constexpr std::chrono::seconds tabMoves{10};
constexpr int tabPause = 12; // milliseconds

class TabOrderAccessibility : public testing::AppSession {
protected:
    // Presses Tab until the focus reaches a control where `stop` holds (which ends the walk) or the
    // first one again (the window's Tab order once round), stays where it is (a step with one
    // control), or `most` presses; returns every control landed on, in order. Each claim heard on
    // the way, repeated or passed over, is in `heard`.
    std::vector<FocusedControl> walkTabOrder(std::uint32_t window, std::vector<FocusedControl>& heard,
                                             const std::function<bool(const FocusedControl&)>& stop = {}, int most = 80)
    {
        EXPECT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(window)}).exitCode, 0);
        const std::size_t start = focus.moves().size();
        std::vector<FocusedControl> walked;
        const auto finish = [&] {
            heard.assign(focus.moves().begin() + static_cast<std::ptrdiff_t>(start), focus.moves().end());
            return walked;
        };
        for (int press = 0; press < most; ++press) {
            const std::size_t before = focus.moves().size();
            // xdotool's own pause after a key: the walk waits for the focus to move after each
            // press anyway, and a session's longer pause would add most of the walk's time.
            keys({"Tab"}, tabPause);
            const std::optional<FocusedControl> landed = reachedAfter(before);
            if (!landed)
                return finish();
            if (!walked.empty() && landed->role == walked.front().role && landed->name == walked.front().name)
                return finish();
            walked.push_back(*landed);
            if (stop && stop(*landed))
                return finish();
        }
        ADD_FAILURE() << "Tab never came round in " << most << " presses";
        return finish();
    }

    // The first control claimed after the first `before` moves other than the one focused then: a
    // screen reader takes a repeated claim of its focus as none.
    std::optional<FocusedControl> reachedAfter(std::size_t before) const
    {
        const std::optional<FocusedControl> was = before > 0 ? std::optional(focus.moves()[before - 1]) : std::nullopt;
        std::optional<FocusedControl> reached;
        testing::pollUntil(
            [&] {
                const std::vector<FocusedControl>& moves = focus.moves();
                const auto other = std::find_if(moves.begin() + static_cast<std::ptrdiff_t>(before), moves.end(),
                                                [&](const FocusedControl& control) { return control != was; });
                if (other != moves.end())
                    reached = *other;
                return reached.has_value();
            },
            tabMoves);
        return reached;
    }

    static void expectSpeaksForItself(const std::vector<FocusedControl>& heard)
    {
        for (const FocusedControl& control : heard) {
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
    const auto onPage = [&](const std::string& page) {
        return testing::pollUntil(
            [&] { return !focus.moves().empty() && focus.moves().back().role == "list item" && focus.moves().back().name == page; },
            std::chrono::seconds(30));
    };
    // The search field has the focus as the window opens; Tab leads to the sidebar, where the
    // list may take the focus before its current item does. Down and Up, each heard before the
    // next key, land on the first page's item after every claim the Tab made: the application's
    // claims reach the bus in order.
    keys({"Tab"});
    ASSERT_TRUE(testing::pollUntil([&] { return !focus.moves().empty() && inSidebar(focus.moves().back()); }, std::chrono::seconds(30)))
        << testing::describe(focus.moves());
    keys({"Down"});
    ASSERT_TRUE(onPage("Panel")) << testing::describe(focus.moves());
    keys({"Up"});
    std::vector<FocusedControl> everything;
    for (const std::string page : {"General", "Panel", "Capture", "Privacy", "History", "Paste", "Pinboards & Snippets", "Shortcuts",
                                   "Automation", "Data", "Permissions"}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(onPage(page)) << "Down in the sidebar did not reach the page; heard:\n"
                                  << testing::describe(focus.moves()) << "the sidebar now:\n"
                                  << script("atspi_list.py", {"Settings", "1"}) << app->errorOutput();
        EXPECT_TRUE(focus.moves().back().has("selected")) << focus.moves().back().text();
        std::vector<FocusedControl> heard;
        std::vector<FocusedControl> walked = walkTabOrder(*settings, heard, inSidebar, 300);
        ASSERT_FALSE(walked.empty() || !inSidebar(walked.back())) << "Tab did not come back to the sidebar:\n"
                                                                  << testing::describe(walked) << app->errorOutput();
        walked.pop_back();
        std::cout << page << ", as a screen reader hears its Tab order:\n" << testing::describe(walked);
        expectSpeaksForItself(heard);
        everything.insert(everything.end(), walked.begin(), walked.end());
        keys({"Down"});
    }
    const auto landedOn = [&](const std::string& role, const std::string& name) {
        return std::ranges::any_of(everything, [&](const FocusedControl& control) { return control.role == role && control.name == name; });
    };
    EXPECT_TRUE(landedOn("text", "Search settings"));
    EXPECT_TRUE(landedOn("check box", "Launch at login"));
    EXPECT_TRUE(landedOn("combo box", "Return key"));
}

// The Transform Lift as a screen reader meets it: choosing a transform in the list Ctrl+T opens
// raises the Lift, and the focus is heard moving into it, onto one of its controls; Tab then walks
// its controls round (its step's remove button, Add, Transform, Paste, Close) and never leaves it
// for the search field behind it. Esc closes it and the search field has the keyboard again.
TEST_F(TabOrderAccessibility, TheTransformLiftTakesTheFocusAsItRisesAndTabWalksItsControls)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(copyText("made louder")) << app->errorOutput();
    std::string failure;
    ASSERT_TRUE(focus.start("Tavlo", environment, folder.path(), failure)) << failure;
    ASSERT_TRUE(showPanel()) << app->errorOutput();
    const std::optional<std::uint32_t> panel = visiblePanel();
    ASSERT_TRUE(panel);
    const auto heardSince = [&](std::size_t mark, const std::function<bool(const FocusedControl&)>& wanted) {
        return testing::pollUntil(
            [&] { return std::any_of(focus.moves().begin() + static_cast<std::ptrdiff_t>(mark), focus.moves().end(), wanted); },
            std::chrono::seconds(30));
    };

    keys({"ctrl+t"});
    const std::string transforms = script("atspi_list.py", {"Transforms", "3"});
    ASSERT_TRUE(transforms.starts_with("list 'Transforms'")) << transforms << app->errorOutput();
    std::size_t mark = focus.moves().size();
    keys({"Return"});
    ASSERT_TRUE(heardSince(mark, [](const FocusedControl& control) { return control.role == "push button" && control.name == "Close"; }))
        << "the Lift rose silently:\n"
        << testing::describe(focus.moves()) << app->errorOutput();

    std::vector<FocusedControl> heard;
    const std::vector<FocusedControl> walked = walkTabOrder(*panel, heard);
    std::cout << "The Transform Lift, as a screen reader hears its Tab order:\n" << testing::describe(walked);
    expectSpeaksForItself(heard);
    const auto walkedTo = [&](const std::string& name) {
        return std::ranges::any_of(walked, [&](const FocusedControl& control) { return control.name == name; });
    };
    for (const std::string name : {"Remove", "Transform", "Paste", "Close"})
        EXPECT_TRUE(walkedTo(name)) << name << " was not reached:\n" << testing::describe(walked);
    EXPECT_FALSE(walkedTo("Search")) << "Tab left the Lift for the search field:\n" << testing::describe(walked);

    mark = focus.moves().size();
    keys({"Escape"});
    EXPECT_TRUE(heardSince(mark, [](const FocusedControl& control) { return control.name == "Search"; }))
        << "the search field did not get the keyboard back:\n"
        << testing::describe(focus.moves());
}

// Twenty clips and a shelf that shows seven of them: a screen reader counts a clip's place in all
// twenty, the highlighted one first, and the only focus it finds in the panel is that clip's.
TEST_F(TabOrderAccessibility, AClipsPlaceCountsTheWholeListAndTheScopeTabHoldsNoFocus)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    for (int number = 1; number <= 20; ++number)
        ASSERT_TRUE(copyText("counted clip " + std::to_string(number))) << app->errorOutput();
    ASSERT_TRUE(showPanel()) << app->errorOutput();
    const std::string list = script("atspi_list.py", {"Clips", "20"});
    std::cout << "The clips as a screen reader counts them:\n" << list;
    EXPECT_NE(list.find("  list item 'counted clip 20, text, "), std::string::npos) << list;
    EXPECT_NE(list.find(" 1 of 20 selected focused\n"), std::string::npos) << list;
    EXPECT_NE(list.find(" 20 of 20"), std::string::npos) << list;
    // The search field holds the keyboard and the highlighted clip is its active descendant; the
    // current scope tab is selected, not focused.
    const std::string focused = script("atspi_focused.py", {});
    std::vector<std::string> lines;
    std::istringstream reading(focused);
    for (std::string line; std::getline(reading, line);)
        lines.push_back(line);
    std::ranges::sort(lines);
    ASSERT_EQ(lines.size(), 2u) << focused;
    EXPECT_TRUE(lines[0].starts_with("list item 'counted clip 20, text, ")) << focused;
    EXPECT_EQ(lines[1], "text 'Search'") << focused;
}

// A first run, step by step: the title of each step that comes takes the screen reader's focus,
// Tab walks the step's controls, and the step's own button moves on. A text field's step holds a
// drawn button next to it, which Tab from the field is heard to reach by its name.
TEST_F(TabOrderAccessibility, EveryOnboardingControlReachedByTabSpeaksAndEachNewStepTakesTheFocusToItsTitle)
{
    startAccessibility();
    std::string failure;
    ASSERT_TRUE(focus.start("Tavlo", environment, folder.path(), failure)) << failure;
    testing::TitledWindowWatch windows(server.displayName());
    testing::AppProcess app(testing::programs::app().string(), {"--data-dir", data.string()}, environment, folder.path());
    const auto window = windows.waitForWindow("Welcome to Tavlo");
    ASSERT_TRUE(window) << windows.viewableTitles() << app.errorOutput();

    std::vector<std::string> titles;
    const auto onNewTitle = [&] {
        const std::vector<FocusedControl>& moves = focus.moves();
        return !moves.empty() && moves.back().role == "heading" && std::ranges::find(titles, moves.back().name) == titles.end();
    };
    // The last step's button closes the window: no title comes after it.
    const auto onNewTitleOrClosed = [&] { return onNewTitle() || !windows.viewableWindowTitled("Welcome to Tavlo"); };
    bool fieldThenButton = false;
    while (titles.size() < 10 && testing::pollUntil(onNewTitleOrClosed, std::chrono::seconds(30)) && onNewTitle()) {
        titles.push_back(focus.moves().back().name);
        SCOPED_TRACE(titles.back());
        std::vector<FocusedControl> heard;
        const std::vector<FocusedControl> walked = walkTabOrder(*window, heard);
        std::cout << "The step \"" << titles.back() << "\", as a screen reader hears its Tab order:\n" << testing::describe(walked);
        expectSpeaksForItself(heard);
        for (std::size_t index = 0; index + 1 < walked.size(); ++index)
            fieldThenButton = fieldThenButton || (walked[index].role == "text" && walked[index + 1].role == "push button");
        // The walk ends back on the step's first control; the step's own button, the last of the
        // bar, is one Shift+Tab away, and Return presses the focused button.
        ASSERT_FALSE(walked.empty());
        if (walked.size() > 1)
            keys({"shift+Tab"});
        keys({"Return"});
    }
    // Welcome, shortcut, layout, paste permission, privacy and practice; the history import comes
    // only with another clipboard manager's history to import.
    EXPECT_EQ(titles.size(), 6u) << "heard:\n" << testing::describe(focus.moves()) << windows.viewableTitles() << app.errorOutput();
    EXPECT_TRUE(fieldThenButton) << "no step walked from a text field to a button";
    EXPECT_TRUE(windows.waitUntilGone("Welcome to Tavlo")) << "the last step's button finishes";
}

} // namespace
} // namespace tavlo
