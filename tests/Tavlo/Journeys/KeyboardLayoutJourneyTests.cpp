// Quick paste on keyboard layouts whose digit row types something else: French AZERTY types
// "&é"'(" there and Czech "+ěščř", both needing Shift for the digits, while German types the
// digits themselves. A person presses Ctrl with the key that carries 3, and the third clip arrives,
// round after round, in a terminal, a GTK field and a Tk field.
#include "Tavlo/Journeys/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include <gtest/gtest.h>

#include <string>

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

INSTANTIATE_TEST_SUITE_P(Keyboards, DigitChordJourney,
                         ::testing::Values(KeyboardLayout{"fr", "quotedbl"}, KeyboardLayout{"cz", "scaron"}, KeyboardLayout{"de", "3"}),
                         [](const ::testing::TestParamInfo<KeyboardLayout>& info) { return info.param.name; });

} // namespace
} // namespace tavlo::testing
