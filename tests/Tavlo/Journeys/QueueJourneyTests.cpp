// The paste queue pasted with the window's own paste key, round after round: three clips collected,
// then the key tapped three times back to back, as a hurried hand does, in a terminal (Ctrl+V,
// Shift+Insert, Ctrl+Shift+V) and a GTK field. Every round checks that exactly the three clips
// arrived, in order, with no raw Ctrl+V and no clip twice; in the terminal, that what the user had
// selected is PRIMARY again once the pastes are done.
#include "Tavlo/Journeys/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tavlo::testing {
namespace {

const int queueRounds = journeyRounds();

struct PasteKey {
    std::string name; // as xdotool names it
    bool intoTerminal;
};

class QueueJourney : public JourneySession, public ::testing::WithParamInterface<PasteKey> {
protected:
    // A lost entry is traced back through the decisions of the key grabs and the deliveries.
    QueueJourney() { environment["TAVLO_LOG_LEVEL"] = "debug"; }

    const Target& pasteTarget() const
    {
        for (const Target& each : targets())
            if (each.isTerminal == GetParam().intoTerminal && (each.isTerminal || each.name == "GTK field"))
                return each;
        throw std::logic_error("the journey's desktop has no such target");
    }
    std::string primarySelection() const { return server.runClient({"xclip", "-selection", "primary", "-o"}).output; }
};

TEST_P(QueueJourney, EachTapOfThePasteKeyPastesTheNextQueuedClip)
{
    ASSERT_TRUE(launch(Layout::shelf));
    const Target& target = pasteTarget();
    int arrived = 0;
    for (int round = 0; round < queueRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name + " by " + GetParam().name);
        closePanel();
        bringForward(target, Focusing::windowManager);
        const std::string selected = "selected before round " + std::to_string(round);
        ASSERT_EQ(server.runClient({"xclip", "-selection", "primary", "-i"}, selected).exitCode, 0);
        const std::optional<std::string> expected = queueThreeClips("queued " + std::to_string(round));
        ASSERT_TRUE(expected);
        const std::string before = receivedBy(target);
        keys({GetParam().name, GetParam().name, GetParam().name});
        int roundArrived = 0;
        expectArrival(target, before, *expected, roundArrived);
        if (target.isTerminal && !waitUntil([&] { return primarySelection() == selected; }, std::chrono::seconds(10))) {
            ADD_FAILURE() << "PRIMARY holds \"" << visible(primarySelection()) << "\" after the queue, not the user's selection";
            roundArrived = 0;
        }
        arrived += roundArrived;
    }
    EXPECT_EQ(arrived, queueRounds);
}

INSTANTIATE_TEST_SUITE_P(PasteKeys, QueueJourney,
                         ::testing::Values(PasteKey{"ctrl+v", true}, PasteKey{"ctrl+v", false}, PasteKey{"shift+Insert", true},
                                           PasteKey{"ctrl+shift+v", true}),
                         [](const ::testing::TestParamInfo<PasteKey>& info) {
                             const std::string key = info.param.name == "ctrl+v" ? "CtrlV"
                                 : info.param.name == "shift+Insert"             ? "ShiftInsert"
                                                                                 : "CtrlShiftV";
                             return key + (info.param.intoTerminal ? "IntoTheTerminal" : "IntoTheGtkField");
                         });

} // namespace
} // namespace tavlo::testing
