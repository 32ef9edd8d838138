// A screen-reader user's journeys through the real tavlo-app's own windows, with Orca listening on
// the session's accessibility bus and every utterance read back from its debug output: Tab through
// Settings speaks each control the focus lands on, by its name, its kind and its state (a check box
// checked or not); each onboarding step that comes is spoken by its title
// as a heading, going forward with the step's button and back with Back; Tab from a step's text
// field to a drawn button is heard as the button, which stays Orca's focus, and Tab into the field
// is heard as the field.
#include "AppSession/AppSession.h"
#include "AppSession/FocusRecorder.h"
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/OrcaTranscript.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/NotRunHere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace tavlo::testing {
namespace {

// Tabs through Settings: enough to reach the General page's controls, the search field and the
// sidebar whatever the number of rounds the other journeys run.
constexpr int tabsThroughSettings = 20;
const int windowRounds = journeyRounds();

// What Orca says of a kind of control, as its speech generators word the role.
const std::map<std::string, std::string> spokenRoles{
    {"check box", "check box"}, {"combo box", "combo box"}, {"push button", "push button"}, {"text", "text"},      {"list", "List with"},
    {"list item", ""},          {"slider", "slider"},       {"spin button", "spin button"}, {"heading", "heading"}};

bool saidIn(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class ScreenReaderWindowsJourney : public AppSession {
protected:
    void SetUp() override
    {
        if (const std::optional<std::string> why = OrcaTranscript::whyItCannotRunHere())
            TAVLO_NOT_RUN_HERE(*why);
    }

    // The accessibility bus and Openbox before the application, Orca and the focus listener after
    // it, so that both find it running.
    bool listenTo(std::unique_ptr<AppProcess>& app)
    {
        std::string failure;
        if (!orca.start(environment, folder.path(), failure) || !focus.start("Tavlo", environment, folder.path(), failure)) {
            ADD_FAILURE() << failure << app->errorOutput();
            return false;
        }
        return true;
    }

    // Everything Orca said since `mark`, as one line, for matching words said across utterances.
    std::string saidSince(std::size_t mark) const
    {
        std::string said;
        const std::vector<std::string>& spoken = orca.spoken();
        for (std::size_t index = mark; index < spoken.size(); ++index)
            said += spoken[index] + " ";
        return said;
    }

    // Waits until everything Orca said since `mark` holds each of `words`.
    bool heardAll(std::size_t mark, const std::vector<std::string>& words) const
    {
        const auto saysAll = [&](const std::vector<std::string>&) {
            const std::string said = saidSince(mark);
            return std::ranges::all_of(words, [&](const std::string& word) { return saidIn(said, word); });
        };
        return orca.waitUntilHeard(mark, saysAll, std::chrono::seconds(30));
    }

    // A first run's onboarding window, active, with Orca and the focus listener on it.
    void openOnboarding()
    {
        startDesktop();
        std::optional<std::uint32_t> window;
        onboarding = startFirstRun(window);
        ASSERT_TRUE(window) << onboarding->errorOutput();
        ASSERT_TRUE(listenTo(onboarding));
        ASSERT_EQ(xdotool({"windowactivate", "--sync", std::to_string(*window)}), 0);
    }

    // The onboarding walked with the steps' buttons to "Let Tavlo Paste for You", each step heard
    // by its title; the title has the focus.
    void reachThePasteStep()
    {
        ASSERT_NO_FATAL_FAILURE(openOnboarding());
        for (const std::string title : {"Open Tavlo with a Shortcut", "Choose a Layout", "Let Tavlo Paste for You"}) {
            const std::size_t mark = orca.spoken().size();
            keys({"shift+Tab", "Return"});
            ASSERT_TRUE(heardAll(mark, {title, "heading"})) << "Orca said:\n" << orca.since(mark);
        }
    }

    // Whether the focus the bus last heard of is the control named `name`.
    bool focusReaches(const std::string& name) const
    {
        return waitUntil([&] { return !focus.moves().empty() && focus.moves().back().name == name; });
    }

    OrcaTranscript orca;
    FocusRecorder focus;
    std::unique_ptr<AppProcess> onboarding;
};

// Round after round a Tab: Orca speaks the control the focus reached, its kind, and for a check box
// whether it is checked. The rounds go through the General page, the search field and the sidebar,
// and round again. (Orca 43 reads a pop-up's chosen entry only through a selection interface, which
// Qt 6.4's bridge does not offer; the entry is on the bus as the pop-up's name.)
TEST_F(ScreenReaderWindowsJourney, TabThroughSettingsSpeaksEachControlWithItsKindAndState)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(listenTo(app));
    EXPECT_EQ(start()->waitForExit(), 0);
    const auto settings = windowTitled("Settings");
    ASSERT_TRUE(settings) << app->errorOutput();
    ASSERT_EQ(xdotool({"windowactivate", "--sync", std::to_string(*settings)}), 0);
    // A person hears the window come up, and the control that has its focus, before pressing a key
    // in it: a Tab pressed while Orca was still reading the window was not spoken at all.
    const auto readTheWindow = [](const std::vector<std::string>& heard) {
        const auto frame = std::ranges::find_if(heard, [](const std::string& said) { return saidIn(said, "Settings frame"); });
        return frame != heard.end()
            && std::any_of(std::next(frame), heard.end(), [](const std::string& said) { return said != "Settings"; });
    };
    ASSERT_TRUE(orca.waitUntilHeard(0, readTheWindow, std::chrono::seconds(30))) << "Orca said:\n" << orca.since(0);

    for (int round = 0; round < tabsThroughSettings; ++round) {
        const std::size_t heard = focus.moves().size();
        const std::size_t mark = orca.spoken().size();
        keys({"Tab"});
        ASSERT_TRUE(focus.waitForMoreThan(heard)) << "Tab " << round + 1 << " moved no focus; Orca said:\n" << orca.since(mark);
        const FocusedControl landed = focus.moves().back();
        SCOPED_TRACE("Tab " + std::to_string(round + 1) + " to " + landed.text());
        ASSERT_TRUE(spokenRoles.contains(landed.role)) << "a control Orca has no words for";
        std::vector<std::string> words{landed.name, spokenRoles.at(landed.role)};
        if (landed.role == "check box")
            words.push_back(landed.has("checked") ? "checked" : "not checked");
        EXPECT_TRUE(heardAll(mark, words)) << "Orca said:\n" << orca.since(mark);
        std::cout << "Tab " << round + 1 << ": " << orca.since(mark);
    }
}

// From the shortcut step, the step's button and Back in turn, each reached with Shift+Tab from the
// title: each step change is spoken as the new step's title, a heading.
TEST_F(ScreenReaderWindowsJourney, EachOnboardingStepIsSpokenByItsTitleGoingForwardAndBack)
{
    ASSERT_NO_FATAL_FAILURE(openOnboarding());
    // The step's own button is the last of its bar: Shift+Tab from the title reaches it.
    const auto pressStepButton = [&] { keys({"shift+Tab", "Return"}); };
    const auto expectSpoken = [&](std::size_t mark, const std::string& title) {
        EXPECT_TRUE(heardAll(mark, {title, "heading"})) << "expected " << title << "; Orca said:\n" << orca.since(mark);
    };
    std::size_t mark = orca.spoken().size();
    pressStepButton();
    expectSpoken(mark, "Open Tavlo with a Shortcut");
    std::cout << "Get Started: " << orca.since(mark);
    for (int round = 0; round < windowRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        mark = orca.spoken().size();
        pressStepButton();
        expectSpoken(mark, "Choose a Layout");
        if (round == 0)
            std::cout << "Continue: " << orca.since(mark);
        mark = orca.spoken().size();
        keys({"shift+Tab", "shift+Tab", "Return"});
        expectSpoken(mark, "Open Tavlo with a Shortcut");
        if (round == 0)
            std::cout << "Back: " << orca.since(mark);
    }
}

// On the paste step, Tab from the practice field (a field Qt draws) to Skip (a button of ours):
// Orca speaks the button, and its "where am I" (keypad Enter) finds its focus on the button, not
// on the window around it. Shift+Tab returns to the field for the next round.
TEST_F(ScreenReaderWindowsJourney, TabFromTheOnboardingPracticeFieldIsHeardAsTheButtonItReaches)
{
    ASSERT_NO_FATAL_FAILURE(reachThePasteStep());
    keys({"Tab"});
    ASSERT_TRUE(focusReaches("Practice field")) << describe(focus.moves());
    for (int round = 0; round < windowRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::size_t mark = orca.spoken().size();
        keys({"Tab"});
        EXPECT_TRUE(heardAll(mark, {"Skip", "push button"})) << "Orca said:\n" << orca.since(mark);
        const std::size_t asked = orca.spoken().size();
        keys({"KP_Enter"});
        EXPECT_TRUE(heardAll(asked, {"Skip", "push button"})) << "where am I; Orca said:\n" << orca.since(asked);
        if (round == 0)
            std::cout << "Tab, then where am I: " << orca.since(mark);
        keys({"shift+Tab"});
        ASSERT_TRUE(focusReaches("Practice field")) << describe(focus.moves());
    }
}

// On the paste step, Tab into the practice field, from the step's title and then from the step's
// button (the last of the Tab order, before the field): Orca speaks the field by its name and
// kind, and its "where am I" finds its focus there. The field moves its caret as it takes the
// keyboard; told of that caret before the focus, Orca took the field as its focus without a word
// and then heard a focus it had. Shift+Tab returns to the step's button for the next round.
TEST_F(ScreenReaderWindowsJourney, TabIntoTheOnboardingPracticeFieldIsHeardAsTheField)
{
    ASSERT_NO_FATAL_FAILURE(reachThePasteStep());
    const std::vector<std::string> field{"Practice field", spokenRoles.at("text")};
    for (int round = 0; round < windowRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::size_t mark = orca.spoken().size();
        keys({"Tab"});
        ASSERT_TRUE(focusReaches("Practice field")) << describe(focus.moves());
        EXPECT_TRUE(heardAll(mark, field)) << "Orca said:\n" << orca.since(mark);
        const std::size_t asked = orca.spoken().size();
        keys({"KP_Enter"});
        EXPECT_TRUE(heardAll(asked, field)) << "where am I; Orca said:\n" << orca.since(asked);
        if (round == 0)
            std::cout << "Tab, then where am I: " << orca.since(mark);
        const std::size_t back = orca.spoken().size();
        keys({"shift+Tab"});
        ASSERT_TRUE(heardAll(back, {"Continue", "push button"})) << "Orca said:\n" << orca.since(back);
    }
}

} // namespace
} // namespace tavlo::testing
