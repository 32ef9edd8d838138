// A screen-reader user's journeys through the real tavlo-app, with Orca listening on the session's
// accessibility bus and every utterance read back from its debug output: the panel opens, Down
// three times speaks each highlighted clip with what Enter will do, and Enter pastes the fourth
// newest clip into the window in front; deleting the highlighted clip speaks how many went; the
// Transform Lift is heard by its title as it rises and Tab walks it. Each
// round checks the transcript and the bytes or rows that follow; the first round of each layout
// also checks the clip list as Orca reads it, list items with their places.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"
#include "Tavlo/Journeys/OrcaTranscript.h"
#include "TestSupport/NotRunHere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <sstream>
#include <string>

namespace tavlo::testing {
namespace {

const int spokenRounds = journeyRounds();

class ScreenReaderJourney : public JourneySession, public ::testing::WithParamInterface<JourneySession::Layout> {
protected:
    void SetUp() override
    {
        if (const std::optional<std::string> why = OrcaTranscript::whyItCannotRunHere())
            TAVLO_NOT_RUN_HERE(*why);
    }

    std::string layoutName() const { return GetParam() == Layout::shelf ? "shelf" : "palette"; }

    // The accessibility bus before the application, Orca after it, so that Orca finds it running.
    bool launchWithScreenReader(OrcaSpeaking speaking = {})
    {
        startAccessibility();
        if (!launch(GetParam()))
            return false;
        std::string failure;
        if (!orca.start(environment, folder.path(), failure, speaking)) {
            ADD_FAILURE() << failure;
            return false;
        }
        return true;
    }

    // The utterance that speaks a clip row: its name starts with the clip's text.
    static bool speaksClip(const std::string& utterance, const std::string& text) { return utterance.starts_with(text + ", text,"); }

    // Copies `bytes` as the only format `type` with xclip, and waits until the library keeps them.
    bool copyAs(const std::string& type, const std::string& bytes) const
    {
        if (server.runClient({"xclip", "-selection", "clipboard", "-t", type, "-i"}, bytes).exitCode != 0)
            return false;
        return waitUntil([&] {
            const std::string count = countOfText(bytes);
            return !count.empty() && count != "0\n";
        });
    }

    // The items of a list dumped by atspi_list.py, each with its place as "P of N".
    struct ListItem {
        std::string name;
        std::string place;
        bool selected = false;
    };
    static std::vector<ListItem> itemsOf(const std::string& list)
    {
        std::vector<ListItem> items;
        std::istringstream lines(list);
        for (std::string line; std::getline(lines, line);) {
            static const std::string prefix = "  list item '";
            if (!line.starts_with(prefix))
                continue;
            const std::size_t end = line.rfind("' ");
            if (end == std::string::npos || end < prefix.size())
                continue;
            std::istringstream rest(line.substr(end + 2));
            std::string position, of, total;
            rest >> position >> of >> total;
            items.push_back(
                {line.substr(prefix.size(), end - prefix.size()), position + " of " + total, line.find(" selected") != std::string::npos});
        }
        return items;
    }

    // Whether Orca spoke the item's name and then its place, in one utterance or in two in a row.
    static bool heardWithPlace(const std::vector<std::string>& heard, const ListItem& item)
    {
        for (std::size_t index = 0; index < heard.size(); ++index) {
            if (heard[index] == item.name + ", " + item.place || heard[index] == item.name + " " + item.place)
                return true;
            if (heard[index] == item.name && index + 1 < heard.size() && heard[index + 1] == item.place)
                return true;
        }
        return false;
    }

    OrcaTranscript orca;
};

// What the user hears after opening the panel and pressing Down three times: each newly
// highlighted clip in turn, each followed by the hint that Enter pastes into the window in front.
// Enter then pastes the clip last heard there.
TEST_P(ScreenReaderJourney, DownThreeTimesSpeaksEachClipAndEnterPastesTheFourth)
{
    ASSERT_TRUE(launchWithScreenReader());
    // Newest first, as the panel lists them; a pasted clip moves to the top.
    std::deque<std::string> clips;
    for (int seed = 0; seed < 3; ++seed) {
        const std::string text = "heard " + layoutName() + " seed " + std::to_string(seed);
        ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        clips.push_front(text);
    }
    int arrived = 0;
    for (int round = 0; round < spokenRounds; ++round) {
        const Target& target = this->target(static_cast<std::size_t>(round));
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name);
        closePanel();
        bringForward(target, round % 2 == 0 ? Focusing::windowManager : Focusing::click);
        const std::string text = "heard " + layoutName() + " " + std::to_string(round);
        ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        clips.push_front(text);
        const std::string before = receivedBy(target);
        const std::size_t mark = orca.spoken().size();
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        if (round == 0) {
            const std::string list = script("atspi_list.py", {"Clips", "4"});
            std::cout << "The " << layoutName() << " as Orca reads it:\n" << list;
            EXPECT_TRUE(list.starts_with("list 'Clips'\n")) << list;
            EXPECT_NE(list.find("  list item '" + clips[0] + ", text,"), std::string::npos) << list;
            EXPECT_NE(list.find(" 1 of "), std::string::npos) << list;
            EXPECT_NE(list.find(" 4 of "), std::string::npos) << list;
            EXPECT_NE(list.find("selected focused"), std::string::npos) << list;
        }
        // A screen-reader user listens before the next key: each Down speaks the clip it reached,
        // then what Enter does with it there. (Keys pressed faster than Orca speaks are spoken
        // only for where they end, as Orca drops a focus that a newer one replaced.)
        for (std::size_t clip = 1; clip <= 3; ++clip) {
            const std::size_t before = orca.spoken().size();
            glance();
            keys({"Down"});
            const auto heardTheMove = [&](const std::vector<std::string>& heard) {
                const auto at = std::ranges::find_if(heard, [&](const std::string& said) { return speaksClip(said, clips[clip]); });
                return at != heard.end() && at + 1 != heard.end() && (at + 1)->starts_with("Enter to paste into ");
            };
            // Orca answers each key the application hands it before the key goes on, and falls
            // behind on a loaded machine: the limit is generous, the words are not.
            ASSERT_TRUE(orca.waitUntilHeard(before, heardTheMove, std::chrono::seconds(60)))
                << "Down " << clip << " should have spoken " << clips[clip] << "; Orca said:\n"
                << orca.since(before) << app->errorOutput();
        }
        if (round == 0)
            std::cout << "Orca said, opening the " << layoutName() << " and pressing Down three times:\n" << orca.since(mark);
        keys({"Return"});
        expectArrival(target, before, clips[3], arrived);
        const std::string pasted = clips[3];
        clips.erase(clips.begin() + 3);
        clips.push_front(pasted);
    }
    EXPECT_EQ(arrived, spokenRounds);
}

// Ctrl+Backspace on the highlighted clip deletes it, and the user hears how many clips went.
TEST_P(ScreenReaderJourney, DeletingTheHighlightedClipIsSpoken)
{
    ASSERT_TRUE(launchWithScreenReader());
    // A clip that stays, so that the list shows after each deletion.
    ASSERT_TRUE(copyNew("kept " + layoutName())) << app->errorOutput();
    for (int round = 0; round < spokenRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        closePanel();
        const std::string text = "spoken deletion " + layoutName() + " " + std::to_string(round);
        ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        const std::size_t mark = orca.spoken().size();
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        glance();
        keys({"ctrl+BackSpace"});
        const auto heardDeletion = [](const std::vector<std::string>& heard) {
            return std::ranges::find(heard, "notification Deleted 1 clip") != heard.end();
        };
        ASSERT_TRUE(orca.waitUntilHeard(mark, heardDeletion, std::chrono::seconds(60))) << "Orca said:\n"
                                                                                        << orca.since(mark) << app->errorOutput();
        if (round == 0)
            std::cout << "Orca said, deleting a clip in the " << layoutName() << ":\n" << orca.since(mark);
        // The library keeps a deleted clip until its undo has passed; the list no longer shows it.
        EXPECT_TRUE(waitUntil([&] {
            const std::string list = script("atspi_list.py", {"Clips", "1"});
            return list.starts_with("list 'Clips'") && list.find("'" + text + ",") == std::string::npos;
        })) << script("atspi_list.py", {"Clips", "1"});
    }
}

// The actions list as a user who has Orca speak places hears it: the list Ctrl+K opens reads as a
// list with the first action selected, and each Down speaks the action reached and its place among
// the actions ("Copy, 2 of 9"); Escape closes the list again.
TEST_P(ScreenReaderJourney, EachDownInTheActionsListSpeaksTheActionAndItsPlace)
{
    ASSERT_TRUE(launchWithScreenReader({.places = true}));
    ASSERT_TRUE(copyNew("acted on in the " + layoutName())) << app->errorOutput();
    for (int round = 0; round < spokenRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        closePanel();
        const std::size_t mark = orca.spoken().size();
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        glance();
        keys({"ctrl+k"});
        const std::string list = script("atspi_list.py", {"Actions", "3"});
        if (round == 0)
            std::cout << "The actions list in the " << layoutName() << " as Orca reads it:\n" << list;
        ASSERT_TRUE(list.starts_with("list 'Actions'\n")) << list;
        const std::vector<ListItem> items = itemsOf(list);
        ASSERT_GE(items.size(), 3u) << list;
        EXPECT_TRUE(items[0].selected) << list;
        EXPECT_EQ(std::ranges::count_if(items, &ListItem::selected), 1) << list;
        for (std::size_t step = 1; step <= 2; ++step) {
            const std::size_t before = orca.spoken().size();
            glance();
            keys({"Down"});
            ASSERT_TRUE(orca.waitUntilHeard(
                before, [&](const std::vector<std::string>& heard) { return heardWithPlace(heard, items[step]); },
                std::chrono::seconds(60)))
                << "Down " << step << " should have spoken \"" << items[step].name << ", " << items[step].place << "\"; Orca said:\n"
                << orca.since(before) << app->errorOutput();
        }
        if (round == 0)
            std::cout << "Orca said, opening the actions list in the " << layoutName() << " and pressing Down twice:\n" << orca.since(mark);
        keys({"Escape"});
        EXPECT_TRUE(waitUntil([&] { return script("atspi_list.py", {"Clips", "1"}).starts_with("list 'Clips'"); }));
    }
}

// The Transform Lift as a screen-reader user meets it: Ctrl+T and Return on UPPERCASE raise it and
// the user hears it by its title, the focus in it; Tab is heard reaching its step's remove button,
// not the search field behind it; Enter then pastes the clip transformed into the window in front.
TEST_P(ScreenReaderJourney, TheTransformLiftIsSpokenAsItRisesAndTabWalksItAndEnterPastesThroughIt)
{
    ASSERT_TRUE(launchWithScreenReader());
    int arrived = 0;
    for (int round = 0; round < spokenRounds; ++round) {
        const Target& target = this->target(static_cast<std::size_t>(round));
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name);
        closePanel();
        bringForward(target, round % 2 == 0 ? Focusing::windowManager : Focusing::click);
        const std::string text = "quiet words " + layoutName() + " " + std::to_string(round);
        ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        const std::string before = receivedBy(target);
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        glance();
        keys({"ctrl+t"});
        const std::string transforms = script("atspi_list.py", {"Transforms", "3"});
        ASSERT_TRUE(transforms.starts_with("list 'Transforms'")) << transforms << app->errorOutput();
        const std::size_t mark = orca.spoken().size();
        keys({"Return"});
        const auto heardOnce = [](const std::string& words) {
            return [words](const std::vector<std::string>& heard) {
                return std::ranges::any_of(heard, [&](const std::string& said) { return said.find(words) != std::string::npos; });
            };
        };
        ASSERT_TRUE(orca.waitUntilHeard(mark, heardOnce("Transform: UPPERCASE"), std::chrono::seconds(60)))
            << "the Lift rose unspoken; Orca said:\n"
            << orca.since(mark) << app->errorOutput();
        const std::size_t beforeTab = orca.spoken().size();
        glance();
        keys({"Tab"});
        ASSERT_TRUE(orca.waitUntilHeard(beforeTab, heardOnce("Remove"), std::chrono::seconds(60)))
            << "Tab was not heard in the Lift; Orca said:\n"
            << orca.since(beforeTab) << app->errorOutput();
        EXPECT_EQ(orca.since(beforeTab).find("Search"), std::string::npos) << orca.since(beforeTab);
        if (round == 0)
            std::cout << "Orca said, raising the Transform Lift in the " << layoutName() << " and pressing Tab:\n" << orca.since(mark);
        keys({"Return"});
        std::string upper = text;
        std::ranges::transform(upper, upper.begin(), [](unsigned char letter) { return static_cast<char>(std::toupper(letter)); });
        expectArrival(target, before, upper, arrived);
    }
    EXPECT_EQ(arrived, spokenRounds);
}

// A clip copied as rich text alone, HTML or RTF, is named by the text it reads as, as a plain text
// clip is, and then by its kind: "Notes on ink, rich text, from ...".
TEST_P(ScreenReaderJourney, ARichTextClipIsNamedByItsText)
{
    ASSERT_TRUE(launchWithScreenReader());
    for (int round = 0; round < spokenRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        closePanel();
        const std::string text = "Notes on ink " + layoutName() + " " + std::to_string(round);
        const bool html = round % 2 == 0;
        ASSERT_TRUE(html ? copyAs("text/html", "<p>Notes on <b>ink</b> " + layoutName() + " " + std::to_string(round) + "</p>")
                         : copyAs("text/rtf", "{\\rtf1 Notes on {\\b ink} " + layoutName() + " " + std::to_string(round) + "}"))
            << app->errorOutput();
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        const std::string list = script("atspi_list.py", {"Clips", "1"});
        if (round < 2)
            std::cout << "The newest clip, copied as " << (html ? "HTML" : "RTF") << " in the " << layoutName() << ", as Orca reads it:\n"
                      << list;
        const std::vector<ListItem> items = itemsOf(list);
        ASSERT_FALSE(items.empty()) << list;
        EXPECT_TRUE(items[0].name.starts_with(text + ", rich text, from ")) << list;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenReaderJourney, ::testing::Values(JourneySession::Layout::shelf, JourneySession::Layout::palette),
                         [](const auto& info) { return info.param == JourneySession::Layout::shelf ? "shelf" : "palette"; });

} // namespace
} // namespace tavlo::testing
