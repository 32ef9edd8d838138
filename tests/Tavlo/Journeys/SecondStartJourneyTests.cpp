// Starting Tavlo again while it runs, as a person does who looks for its window (`--help` and the
// README promise it brings up Settings): Settings comes up in front, whether the person had closed
// it, minimized it or left it behind another window; while onboarding is open, onboarding comes
// forward instead; and a copy that replaces an older one still running (its program file gone
// after an upgrade) brings up its own Settings once the older copy has quit.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"
#include "TestSupport/BuiltPrograms.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

const int secondStartRounds = journeyRounds();

class SecondStartJourney : public JourneySession {
protected:
    std::optional<std::uint32_t> activeWindow() const
    {
        const ProcessResult active = server.runClient({"xdotool", "getactivewindow"});
        if (active.exitCode != 0)
            return std::nullopt;
        return static_cast<std::uint32_t>(std::strtoul(active.output.c_str(), nullptr, 10));
    }

    std::string titleOf(std::uint32_t window) const
    {
        std::string title = server.runClient({"xdotool", "getwindowname", std::to_string(window)}).output;
        while (!title.empty() && title.back() == '\n')
            title.pop_back();
        return title;
    }

    // Whether the window of that title is mapped and is the one the window manager made active.
    bool inFront(const std::string& title) const
    {
        return waitUntil(
            [&] {
                const std::optional<std::uint32_t> active = activeWindow();
                return active && titleOf(*active) == title && windowTitled(title, std::chrono::seconds(0)).has_value();
            },
            std::chrono::seconds(20));
    }

    std::string whatIsInFront() const
    {
        const std::optional<std::uint32_t> active = activeWindow();
        return active ? "\"" + titleOf(*active) + "\" is in front" : "no window is in front";
    }

    // Starts tavlo-app again and waits for that start to end.
    std::optional<int> startAgain(const std::vector<std::string>& arguments) const
    {
        AppProcess again(programs::app().string(), arguments, environment, folder.path());
        const std::optional<int> status = again.waitForExit(std::chrono::seconds(30));
        if (status != 0)
            ADD_FAILURE() << "the second start ended with " << (status ? std::to_string(*status) : "no exit") << ": "
                          << again.errorOutput();
        return status;
    }

    // What a person does with the window before starting Tavlo again, a different thing each round:
    // closes it, minimizes it, or goes back to the terminal and leaves it behind.
    void leave(std::uint32_t window, int round) const
    {
        const std::string id = std::to_string(window);
        switch (round % 3) {
        case 0:
            ASSERT_EQ(xdotool({"windowactivate", "--sync", id}), 0);
            keys({"alt+F4"});
            ASSERT_TRUE(waitUntil([&] { return !windowTitled(titleOf(window), std::chrono::seconds(0)); })) << "it did not close";
            break;
        case 1:
            ASSERT_EQ(xdotool({"windowminimize", "--sync", id}), 0);
            break;
        default:
            bringForward(targets().front(), Focusing::click);
            break;
        }
    }
};

TEST_F(SecondStartJourney, AStartWhileTavloRunsBringsUpSettingsHoweverItWasLeft)
{
    ASSERT_TRUE(launch(Layout::shelf));
    int broughtUp = 0;
    for (int round = 0; round < secondStartRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        bringForward(targets()[static_cast<std::size_t>(round) % targets().size()], Focusing::windowManager);
        // The panel used before, as a person uses it between two looks at Settings.
        if (round % 2 == 0) {
            ASSERT_TRUE(openPanel()) << app->errorOutput();
            keys({"Escape"});
            ASSERT_TRUE(waitForPanelClosed());
        }
        ASSERT_EQ(startAgain({"--data-dir", data.string(), "--skip-onboarding"}), 0);
        if (!inFront("Settings")) {
            ADD_FAILURE() << "Settings did not come up in front: " << whatIsInFront() << "\n" << logTail();
            continue;
        }
        ++broughtUp;
        const std::optional<std::uint32_t> settings = activeWindow();
        ASSERT_NO_FATAL_FAILURE(leave(*settings, round));
    }
    EXPECT_EQ(broughtUp, secondStartRounds);
}

TEST_F(SecondStartJourney, AStartDuringOnboardingBringsOnboardingForward)
{
    std::optional<std::uint32_t> window;
    app = startFirstRun(window);
    ASSERT_TRUE(window) << app->errorOutput();
    int broughtUp = 0;
    for (int round = 0; round < secondStartRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round % 2 == 0)
            ASSERT_EQ(xdotool({"windowminimize", "--sync", std::to_string(*window)}), 0);
        else
            bringForward(targets()[static_cast<std::size_t>(round) % targets().size()], Focusing::click);
        ASSERT_EQ(startAgain({"--data-dir", data.string()}), 0);
        if (!inFront("Welcome to Tavlo")) {
            ADD_FAILURE() << "onboarding did not come forward: " << whatIsInFront() << "\n" << logTail();
            continue;
        }
        EXPECT_FALSE(windowTitled("Settings", std::chrono::seconds(0))) << "Settings came up over onboarding";
        ++broughtUp;
    }
    EXPECT_EQ(broughtUp, secondStartRounds);
}

// On the user's own profile (an isolated run never asks another copy to quit). Each round's copy
// runs from a program file that is then removed, as an upgrade replaces it; the next round's start
// asks it to quit, takes over and brings up Settings itself.
TEST_F(SecondStartJourney, ACopyThatReplacesAnOlderOneBringsUpSettings)
{
    const fs::path settings = folder / "config" / "com.pemtar.Tavlo";
    fs::create_directories(settings);
    std::ofstream(settings / "Preferences.json") << R"({"hasFinishedOnboarding": {"bool": true}})";
    std::unique_ptr<AppProcess> running;
    int broughtUp = 0;
    for (int round = 0; round < secondStartRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path copy = folder / ("installed-" + std::to_string(round)) / "tavlo-app";
        fs::create_directories(copy.parent_path());
        fs::copy_file(programs::app(), copy);
        auto started = std::make_unique<AppProcess>(copy.string(), std::vector<std::string>{}, environment, folder.path());
        ASSERT_TRUE(
            waitUntil([&] { return started->errorOutput().find("Tavlo is running") != std::string::npos; }, std::chrono::seconds(60)))
            << started->errorOutput();
        if (running) {
            EXPECT_EQ(running->waitForExit(std::chrono::seconds(30)), 0) << "the older copy did not quit: " << running->errorOutput();
        }
        // An upgrade removes the program the copy runs.
        fs::remove(copy);
        running = std::move(started);
        if (round == 0) {
            // The first copy replaced nobody; it is the older one of the next round.
            continue;
        }
        if (!inFront("Settings")) {
            ADD_FAILURE() << "Settings did not come up in front: " << whatIsInFront() << "\n" << running->errorOutput();
            continue;
        }
        ++broughtUp;
        const std::optional<std::uint32_t> window = activeWindow();
        ASSERT_NO_FATAL_FAILURE(leave(*window, round));
    }
    EXPECT_EQ(broughtUp, secondStartRounds - 1);
    running->signal(SIGTERM);
    EXPECT_EQ(running->waitForExit(), 0) << running->errorOutput();
}

} // namespace
} // namespace tavlo::testing
