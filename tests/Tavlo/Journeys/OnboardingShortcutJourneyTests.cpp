// Trying the panel's shortcut on onboarding's shortcut step, as a first-run user does: the panel
// opens leaving the window's Back and Continue free, and a click on Continue goes on by one step,
// round after round. Each round then picks the other layout on the layout step and goes back, so
// the rounds alternate between the shelf docked along an edge and the floating palette.
#include "AppSession/AppSession.h"
#include "AppSession/Screenshot.h"
#include "AppSession/JourneyRounds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace tavlo::testing {
namespace {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool overlaps(const Box& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
    std::string text() const
    {
        return std::to_string(width) + "×" + std::to_string(height) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
};

class OnboardingShortcutJourney : public AppSession {
protected:
    // A first run's onboarding window, active.
    void openOnboarding()
    {
        startDesktop();
        std::optional<std::uint32_t> window;
        onboarding = startFirstRun(window);
        ASSERT_TRUE(window) << onboarding->errorOutput();
        ASSERT_EQ(xdotool({"windowactivate", "--sync", std::to_string(*window)}), 0);
    }

    // The step whose title is on screen: waits until the heading shows.
    bool showsStep(const std::string& title) const
    {
        const std::string roles = script("atspi_role.py", {title});
        return !roles.starts_with("not found") && roles.find("heading") != std::string::npos;
    }

    // Where the button of that name is on screen, as the accessibility bus reports it.
    std::optional<Box> button(const std::string& name) const
    {
        Box box;
        if (std::sscanf(element("box", name).c_str(), "%d %d %d %d", &box.x, &box.y, &box.width, &box.height) != 4)
            return std::nullopt;
        return box;
    }

    std::optional<Box> windowBox(std::uint32_t window) const
    {
        const ProcessResult geometry = server.runClient({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)});
        std::map<std::string, int> shell;
        std::istringstream lines(geometry.output);
        for (std::string line; std::getline(lines, line);)
            if (const auto equals = line.find('='); equals != std::string::npos)
                shell[line.substr(0, equals)] = std::atoi(line.substr(equals + 1).c_str());
        if (shell["WIDTH"] <= 0 || shell["HEIGHT"] <= 0)
            return std::nullopt;
        return Box{shell["X"], shell["Y"], shell["WIDTH"], shell["HEIGHT"]};
    }

    // A picture of the screen once it holds still: two in a row alike.
    void photographWhenStill(const std::filesystem::path& file) const
    {
        std::string last;
        waitUntil([&] {
            saveScreenshot(server, file);
            std::ifstream picture(file, std::ios::binary);
            const std::string now{std::istreambuf_iterator<char>(picture), std::istreambuf_iterator<char>()};
            return std::exchange(last, now) == now;
        });
    }

    void clickOn(const Box& box) const { clickAt(std::to_string(box.x + box.width / 2) + " " + std::to_string(box.y + box.height / 2)); }

    std::unique_ptr<AppProcess> onboarding;
};

TEST_F(OnboardingShortcutJourney, ThePanelTriedOnTheShortcutStepLeavesBackAndContinueFreeAndContinueGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(openOnboarding());
    ASSERT_TRUE(showsStep("Welcome to Tavlo")) << onboarding->errorOutput();
    keys({"Return"});
    const int rounds = journeyRounds();
    int wentOn = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string layout = round % 2 == 0 ? "shelf" : "palette";
        SCOPED_TRACE("round " + std::to_string(round) + " with the " + layout);
        ASSERT_TRUE(showsStep("Open Tavlo with a Shortcut")) << onboarding->errorOutput();
        const std::optional<Box> back = button("Back");
        const std::optional<Box> next = button("Continue");
        ASSERT_TRUE(back && next) << "no Back or Continue on the bus";

        keys({"ctrl+alt+v"});
        const std::optional<std::uint32_t> panel = waitForPanel();
        ASSERT_TRUE(panel) << onboarding->errorOutput();
        const std::optional<Box> frame = windowBox(*panel);
        ASSERT_TRUE(frame);
        EXPECT_FALSE(frame->overlaps(*back)) << "the " << layout << " " << frame->text() << " covers Back " << back->text();
        EXPECT_FALSE(frame->overlaps(*next)) << "the " << layout << " " << frame->text() << " covers Continue " << next->text();
        const std::string status = script("atspi_role.py", {"Status: That's it. The panel opened."});
        EXPECT_EQ(status.find("not found"), std::string::npos) << "the step does not say the panel opened: " << status;
        if (round < 2)
            photographWhenStill(std::filesystem::current_path() / ("onboarding-shortcut-panel-" + layout + ".png"));

        // A click on Continue goes on to the layout step, and the panel goes as the focus leaves
        // it. A step too far shows no layout choice to pick and no way back to the shortcut step.
        clickOn(*next);
        if (!showsStep("Choose a Layout")) {
            saveScreenshot(server, std::filesystem::current_path() / "onboarding-shortcut-failed.png");
            FAIL() << "no layout step after Continue (onboarding-shortcut-failed.png): " << onboarding->errorOutput();
        }
        EXPECT_TRUE(waitUntil([&] { return !panelShown(); })) << "the panel stayed after the click on Continue";

        // The next round tries the other layout.
        const std::string other = element("centre", round % 2 == 0 ? "Palette" : "Shelf");
        ASSERT_EQ(other.find("not found"), std::string::npos) << other;
        clickAt(other);
        const std::optional<Box> backFromLayout = button("Back");
        ASSERT_TRUE(backFromLayout);
        clickOn(*backFromLayout);
        ++wentOn;
    }
    EXPECT_EQ(wentOn, rounds);
}

} // namespace
} // namespace tavlo::testing
