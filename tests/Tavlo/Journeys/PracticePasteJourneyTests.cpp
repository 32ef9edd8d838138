// Onboarding's practice paste, as a first-run user tries it: back from another application, the
// user comes to the onboarding window without clicking its practice field, opens the panel with its
// shortcut and presses Enter. Round after round the clip lands in the practice field, never in the
// application that was in front before, and the step ticks "Pasted" but never "Changed shape", as
// no shape was changed.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlo::testing {
namespace {

class PracticePasteJourney : public JourneySession {
protected:
    // A step's heading, once it shows.
    bool showsStep(const std::string& title) const
    {
        const std::string roles = script("atspi_role.py", {title});
        return !roles.starts_with("not found") && roles.find("heading") != std::string::npos;
    }

    // Onboarding's window in front, walked from the welcome to the practice step with the keys a
    // person presses: Enter on each step, the panel's shortcut tried on the shortcut step.
    void walkToPractice(std::uint32_t window) const
    {
        const std::string id = std::to_string(window);
        ASSERT_EQ(xdotool({"windowactivate", "--sync", id}), 0);
        ASSERT_TRUE(showsStep("Welcome to Tavlo")) << app->errorOutput();
        keys({"Return"});
        ASSERT_TRUE(showsStep("Open Tavlo with a Shortcut")) << app->errorOutput();
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        keys({"Escape"});
        ASSERT_TRUE(waitForPanelClosed());
        for (const char* step : {"Choose a Layout", "Let Tavlo Paste for You", "Keep Secrets Out"}) {
            ASSERT_TRUE(showsStep(step)) << app->errorOutput();
            keys({"Return"});
        }
        ASSERT_TRUE(showsStep("Try It Out")) << app->errorOutput();
    }

    // What the practice field holds, and whether each check is ticked.
    std::string practiceField() const { return script("atspi_state.py", {"Practice field"}); }
    std::string check(const std::string& label) const { return script("atspi_state.py", {label}); }
};

TEST_F(PracticePasteJourney, ThePanelOpenedFromThePracticeStepPastesIntoItsField)
{
    startAccessibility();
    std::optional<std::uint32_t> window;
    app = startFirstRun(window);
    ASSERT_TRUE(window) << app->errorOutput();
    ASSERT_NO_FATAL_FAILURE(walkToPractice(*window));

    const int rounds = journeyRounds();
    std::string field;
    int arrived = 0;
    for (int round = 0; round < rounds; ++round) {
        const Target& elsewhere = target(static_cast<std::size_t>(round));
        SCOPED_TRACE("round " + std::to_string(round) + " after the " + elsewhere.name);
        // In the other application first, as a person who looked something up there. The Tk
        // field's window lies under onboarding's, where a click would land on onboarding.
        const bool clickable = elsewhere.name != "Tk field";
        bringForward(elsewhere, clickable && round % 2 == 0 ? Focusing::click : Focusing::windowManager);
        const std::string before = receivedBy(elsewhere);
        const std::string text = "practice" + std::to_string(round);
        ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        // Back to onboarding by its title bar, the field left as the last round left it.
        ASSERT_EQ(xdotool({"windowactivate", "--sync", std::to_string(*window)}), 0);
        if (round % 3 == 2)
            keys({"Tab"});
        glance();
        ASSERT_TRUE(openPanel()) << app->errorOutput() << diagnosis(elsewhere, before, text);
        keys({"Return"});
        ASSERT_TRUE(waitForPanelClosed());
        field += text;
        std::string shown;
        waitUntil([&] { return (shown = practiceField()) == "plain " + field; }, std::chrono::seconds(10));
        if (shown != "plain " + field) {
            ADD_FAILURE() << "the practice field holds \"" << shown << "\", not \"" << field << "\"; the " << elsewhere.name << " holds \""
                          << visible(receivedBy(elsewhere)) << "\"\n"
                          << logTail();
            field = shown.substr(std::string("plain ").size());
            continue;
        }
        EXPECT_EQ(receivedBy(elsewhere), before) << "the paste went to the " << elsewhere.name;
        EXPECT_EQ(check("Pasted").substr(0, 8), "selected");
        EXPECT_EQ(check("Changed shape").substr(0, 5), "plain") << "no shape was changed";
        ++arrived;
    }
    EXPECT_EQ(arrived, rounds);
}

} // namespace
} // namespace tavlo::testing
