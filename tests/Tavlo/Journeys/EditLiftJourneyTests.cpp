// The Edit Lift as a person uses it, round after round in each layout: copy a line, open the panel,
// Ctrl+E on the newest clip, go to the end of its text, type a few words, and Ctrl+Enter, which
// saves the edited clip and pastes it into the window that was in front. Every round checks that
// exactly the edited text arrived in the terminal, the GTK field or the Tk field.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlo::testing {
namespace {

using namespace std::chrono_literals;

const int editRounds = journeyRounds();

class EditLiftJourney : public JourneySession, public ::testing::WithParamInterface<JourneySession::Layout> {
protected:
    std::string layoutName() const { return GetParam() == Layout::shelf ? "shelf" : "palette"; }
};

TEST_P(EditLiftJourney, CtrlEnterPastesTheClipAsEditedIntoTheWindowInFront)
{
    ASSERT_TRUE(launch(GetParam()));
    int arrived = 0;
    for (int round = 0; round < editRounds; ++round) {
        const Target& target = this->target(static_cast<std::size_t>(round));
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name);
        closePanel();
        bringForward(target, round % 2 == 0 ? Focusing::windowManager : Focusing::click);
        const std::string text = "draft in the " + layoutName() + " " + std::to_string(round);
        ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        const std::string before = receivedBy(target);
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        glance();
        keys({"ctrl+e"});
        glance();
        keys({"ctrl+End"});
        typeLikeAPerson(" edited", 40ms, 120ms);
        keys({"ctrl+Return"});
        expectArrival(target, before, text + " edited", arrived);
    }
    EXPECT_EQ(arrived, editRounds);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EditLiftJourney, ::testing::Values(JourneySession::Layout::shelf, JourneySession::Layout::palette),
                         [](const auto& info) { return info.param == JourneySession::Layout::shelf ? "shelf" : "palette"; });

} // namespace
} // namespace tavlo::testing
