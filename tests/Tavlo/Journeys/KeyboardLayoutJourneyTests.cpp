// Keyboard layouts other than US QWERTY. Quick paste on layouts whose digit row types something
// else: French AZERTY types "&é"'(" there and Czech "+ěščř", both needing Shift for the digits,
// while German types the digits themselves. A person presses Ctrl with the key that carries 3, and
// the third clip arrives, round after round, in a terminal, a GTK field and a Tk field. And the
// panel's own shortcut, Enter and Ctrl+2 as other layouts type them (below).
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo::testing {
namespace {

const int roundsPerKeyboard = journeyRounds();

struct KeyboardLayout {
    std::string name;
    // The key symbol the layout puts on the key that carries 3, unshifted.
    std::string keyOfThree;
};

class DigitChordJourney : public JourneySession, public ::testing::WithParamInterface<KeyboardLayout> { };

TEST_P(DigitChordJourney, CtrlThreePastesTheThirdClip)
{
    const KeyboardLayout& keyboard = GetParam();
    const ProcessResult layout = server.runClient({"setxkbmap", "-layout", keyboard.name});
    ASSERT_EQ(layout.exitCode, 0) << layout.output;
    ASSERT_TRUE(launch(Layout::shelf));
    int arrived = 0;
    for (int round = 0; round < roundsPerKeyboard; ++round) {
        const Target& target = this->target(static_cast<std::size_t>(round));
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name + " on " + keyboard.name);
        closePanel();
        bringForward(target, Focusing::windowManager);
        const std::string before = receivedBy(target);
        // Each round's texts are new, so every copy lands on top and none lifts an older clip.
        const std::string suffix = " on " + keyboard.name + " " + std::to_string(round);
        const std::string third = "third" + suffix;
        for (const std::string& text : {third, "second" + suffix, "newest" + suffix})
            ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        glance();
        keys({"ctrl+" + keyboard.keyOfThree});
        expectArrival(target, before, third, arrived);
    }
    EXPECT_EQ(arrived, roundsPerKeyboard);
}

// A person on another layout, set while Tavlo runs or before it starts: they press the panel's
// shortcut as their layout types it (xdotool by symbol, so Dvorak's V key, not QWERTY's), then
// Enter for the newest clip or Ctrl+2 as their layout types the 2 (Shift with AZERTY's é) for the
// second, into a terminal and a Tk field, round after round.
struct LayoutInUse {
    std::string name;
    std::string layout;
    std::string variant;
    bool fromTheStart;
};

void PrintTo(const LayoutInUse& layout, std::ostream* out)
{
    *out << layout.name;
}

class LayoutJourney : public JourneySession, public ::testing::WithParamInterface<LayoutInUse> {
protected:
    void useLayout() const
    {
        std::vector<std::string> command{"setxkbmap", "-layout", GetParam().layout};
        if (!GetParam().variant.empty())
            command.insert(command.end(), {"-variant", GetParam().variant});
        const ProcessResult set = server.runClient(command);
        ASSERT_EQ(set.exitCode, 0) << set.output;
    }

    // The terminal and the Tk field in turn, two rounds each.
    const Target& roundTarget(int round) const
    {
        for (const Target& each : targets())
            if (each.isTerminal == (round / 2 % 2 == 0) && (each.isTerminal || each.name == "Tk field"))
                return each;
        throw std::logic_error("the journey's desktop has no such target");
    }
};

TEST_P(LayoutJourney, ThePanelsShortcutEnterAndCtrlTwoWorkAsTheLayoutTypesThem)
{
    if (GetParam().fromTheStart) {
        ASSERT_NO_FATAL_FAILURE(useLayout());
    }
    ASSERT_TRUE(launch(Layout::shelf));
    if (!GetParam().fromTheStart) {
        ASSERT_NO_FATAL_FAILURE(useLayout());
    }
    // Enter rounds and Ctrl+2 rounds in turn, as many of each as a journey's rounds.
    const int rounds = 2 * roundsPerKeyboard;
    int arrived = 0;
    for (int round = 0; round < rounds; ++round) {
        const bool byDigit = round % 2 == 1;
        const Target& target = roundTarget(round);
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name + " on " + GetParam().name + " by "
                     + (byDigit ? "Ctrl+2" : "Enter"));
        closePanel();
        bringForward(target, Focusing::windowManager);
        const std::string before = receivedBy(target);
        const std::string suffix = " on " + GetParam().name + " " + std::to_string(round);
        const std::string second = "second" + suffix;
        const std::string newest = "newest" + suffix;
        for (const std::string& text : {"third" + suffix, second, newest})
            ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        ASSERT_TRUE(openPanel()) << "the panel did not open on " << GetParam().name << ": " << app->errorOutput() << logTail();
        glance();
        keys(byDigit ? std::vector<std::string>{"ctrl+2"} : std::vector<std::string>{"Home", "Return"});
        expectArrival(target, before, byDigit ? second : newest, arrived);
    }
    EXPECT_EQ(arrived, rounds);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutJourney,
                         ::testing::Values(LayoutInUse{"DvorakSetWhileRunning", "us", "dvorak", false},
                                           LayoutInUse{"FrenchSetWhileRunning", "fr", "", false},
                                           LayoutInUse{"GermanSetWhileRunning", "de", "", false},
                                           LayoutInUse{"DvorakFromTheStart", "us", "dvorak", true}),
                         [](const ::testing::TestParamInfo<LayoutInUse>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Keyboards, DigitChordJourney,
                         ::testing::Values(KeyboardLayout{"fr", "quotedbl"}, KeyboardLayout{"cz", "scaron"}, KeyboardLayout{"de", "3"}),
                         [](const ::testing::TestParamInfo<KeyboardLayout>& info) { return info.param.name; });

} // namespace
} // namespace tavlo::testing
