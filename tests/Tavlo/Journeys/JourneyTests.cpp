// What a person does with Tavlo every day, round after round in one running application, in each
// layout: copy in a window and paste the newest clip back into it; type a query, a filter word key
// by key and a query over the one the panel brought back; type a word fast and press Return before
// its results show; queue three clips and paste them in order. Every round checks the exact bytes
// that reach a terminal, a GTK field and a Tk field.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::testing {
namespace {

using namespace std::chrono_literals;

const int rounds = journeyRounds();

class Journey : public JourneySession, public ::testing::WithParamInterface<JourneySession::Layout> {
protected:
    std::string layoutName() const { return GetParam() == Layout::shelf ? "shelf" : "palette"; }
};

// Enter pastes the clip copied last into the window that was in front, whichever target, whether
// it came forward by a click or through the window manager, after an earlier paste and after the
// panel was opened and closed with Escape in between.
TEST_P(Journey, EnterPastesTheNewestCopyIntoTheWindowInFront)
{
    ASSERT_TRUE(launch(GetParam()));
    int arrived = 0;
    for (int round = 0; round < rounds; ++round) {
        const Target& target = this->target(static_cast<std::size_t>(round));
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name);
        closePanel();
        bringForward(target, round % 2 == 0 ? Focusing::windowManager : Focusing::click);
        const std::string before = receivedBy(target);
        const std::string text = "newest in the " + layoutName() + " " + std::to_string(round);
        ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        if (round % 4 == 3) {
            ASSERT_TRUE(openPanel()) << app->errorOutput();
            keys({"Escape"});
            ASSERT_TRUE(waitForPanelClosed());
        }
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        keys({"Return"});
        expectArrival(target, before, text, arrived);
    }
    EXPECT_EQ(arrived, rounds);
}

// A filter word typed key by key at a person's pace stays what was typed, and a query the panel
// brings back on reopening is replaced by the first key typed over it. Each round's second paste
// leaves a plain query behind, which the next round's first opening brings back selected.
TEST_P(Journey, TypedQueriesAreNeverTakenOver)
{
    ASSERT_TRUE(launch(GetParam()));
    int arrived = 0;
    for (int round = 0; round < rounds; ++round) {
        const Target& target = this->target(static_cast<std::size_t>(round));
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name);
        closePanel();
        bringForward(target, Focusing::windowManager);
        const std::string link = "https://example.com/" + layoutName() + "/" + std::to_string(round);
        const std::string word = "milk" + layoutName() + std::to_string(round);
        ASSERT_TRUE(copyNew(link)) << app->errorOutput();
        ASSERT_TRUE(copyNew(word)) << app->errorOutput();

        std::string before = receivedBy(target);
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        typeLikeAPerson("type:link", 60ms, 400ms);
        glance();
        // Return first takes the completion the strip offers, the filter becoming its chip; the
        // next Return pastes the link the filter leaves on top.
        keys({"Return"});
        glance();
        keys({"Return"});
        int linkArrived = 0;
        expectArrival(target, before, link, linkArrived);

        // Reopened at once, the panel shows the filter again; Escape clears it.
        before = receivedBy(target);
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        keys({"Escape"});
        type(word);
        glance();
        keys({"Return"});
        int wordArrived = 0;
        expectArrival(target, before, word, wordArrived);
        arrived += linkArrived * wordArrived;
    }
    EXPECT_EQ(arrived, rounds);
}

// A word typed as fast as the keyboard sends it, with Return right behind it, comes ahead of the
// word's results: Return pastes the clip the word finds, never the newest clip, which the list held
// highlighted until those results came.
TEST_P(Journey, ReturnTypedAheadOfTheResultsPastesWhatTheWordFinds)
{
    ASSERT_TRUE(launch(GetParam()));
    int arrived = 0;
    for (int round = 0; round < rounds; ++round) {
        const Target& target = this->target(static_cast<std::size_t>(round));
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name);
        closePanel();
        bringForward(target, Focusing::windowManager);
        const std::string word = "quince" + layoutName() + std::to_string(round) + "jam";
        const std::string found = "a jar of " + word;
        ASSERT_TRUE(copyNew(found)) << app->errorOutput();
        ASSERT_TRUE(copyNew("newest in the " + layoutName() + " " + std::to_string(round))) << app->errorOutput();
        const std::string before = receivedBy(target);
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        // One stroke right after another: the word's letters and digits are key names too.
        std::vector<std::string> strokes{"key", "--delay", "0"};
        for (const char character : word)
            strokes.emplace_back(1, character);
        strokes.emplace_back("Return");
        ASSERT_EQ(xdotool(strokes), 0);
        expectArrival(target, before, found, arrived);
    }
    EXPECT_EQ(arrived, rounds);
}

// Three clips collected into the queue arrive in order, pasted with Ctrl+V in the window in front
// or with "Paste Next in Queue" (Super+Ctrl+V), each key tapped quickly as a hurried hand does.
TEST_P(Journey, QueuedClipsArriveInOrder)
{
    ASSERT_TRUE(launch(GetParam()));
    int arrived = 0;
    for (int round = 0; round < rounds; ++round) {
        const Target& target = this->target(static_cast<std::size_t>(round));
        const bool byPasteNext = round % 2 == 1;
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name + (byPasteNext ? " by Paste Next" : " by Ctrl+V"));
        closePanel();
        bringForward(target, Focusing::windowManager);
        const std::optional<std::string> expected = queueThreeClips("queued " + layoutName() + " " + std::to_string(round));
        ASSERT_TRUE(expected);
        const std::string before = receivedBy(target);
        for (int entry = 1; entry <= 3; ++entry) {
            keys({byPasteNext ? "super+ctrl+v" : "ctrl+v"});
            glance();
        }
        expectArrival(target, before, *expected, arrived);
    }
    EXPECT_EQ(arrived, rounds);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Journey, ::testing::Values(JourneySession::Layout::shelf, JourneySession::Layout::palette),
                         [](const ::testing::TestParamInfo<JourneySession::Layout>& info) {
                             return info.param == JourneySession::Layout::shelf ? "Shelf" : "Palette";
                         });

} // namespace
} // namespace tavlo::testing
