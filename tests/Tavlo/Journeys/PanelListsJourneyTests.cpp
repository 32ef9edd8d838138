// The panel's lists as a person keeps working in them, round after round in one running
// application, in each layout, read through the accessibility bus:
// - the tags overlay over more tags than it shows: Down past the rows in view keeps the highlighted
//   row in view, and Return gives the clip exactly the tag the person saw highlighted;
// - a pinboard's list: a new copy dragged onto the pinboard's tab opens it as the drag hovers
//   there, and once dropped the copy is in the list the person sees; removed from the pinboard it
//   leaves the list, and Ctrl+Z brings it back into it.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::testing {
namespace {

const int listRounds = journeyRounds();

class PanelListsJourney : public JourneySession, public ::testing::WithParamInterface<JourneySession::Layout> {
protected:
    std::string layoutName() const { return GetParam() == Layout::shelf ? "shelf" : "palette"; }

    // The accessibility bus before the application, so that its lists can be read.
    bool launchReadable()
    {
        startAccessibility();
        return launch(GetParam());
    }

    static std::string clipOfText(const std::string& text)
    {
        return "(SELECT clip_id FROM representation WHERE CAST(inline_data AS TEXT) = '" + text + "')";
    }
    std::string tagsOf(const std::string& text) const
    {
        return query("SELECT group_concat(t.name) FROM clip_tag ct JOIN tag t ON t.id = ct.tag_id WHERE ct.clip_id IN " + clipOfText(text)
                     + ";");
    }
    std::string onIdeas(const std::string& text) const
    {
        return query("SELECT count(*) FROM pinboard_clip pc JOIN pinboard p ON p.id = pc.pinboard_id WHERE p.name = 'Ideas' "
                     "AND p.deleted_at IS NULL AND pc.clip_id IN "
                     + clipOfText(text) + ";");
    }
    // The clips the shown list holds, as a screen reader counts them, once there are `least`.
    bool listHolds(std::size_t least, std::string& seen) const
    {
        seen = script("atspi_list.py", {"Clips", std::to_string(least)});
        return seen.starts_with("list 'Clips'");
    }
    std::string found(const std::string& mode, const std::string& name) const
    {
        std::string point;
        waitUntil([&] { return (point = element(mode, name)).find("not found") == std::string::npos; });
        return point;
    }
};

// Sixteen tags made in the overlay, more than its card shows: each round Down goes past the last row in view
// (further each round), the highlighted row stays inside the list's visible part, and Return tags
// the new copy with that very row.
TEST_P(PanelListsJourney, TheTagsOverlayKeepsTheHighlightInViewAndReturnTagsWithIt)
{
    ASSERT_TRUE(launchReadable());
    bringForward(target(0), Focusing::windowManager);
    ASSERT_TRUE(copyNew("tag holder " + layoutName())) << app->errorOutput();
    ASSERT_TRUE(openPanel()) << app->errorOutput();
    // Names no filter of another one lets through, so each typed name offers only its new tag.
    const std::vector<std::string> names{"alpha", "bravo",  "charlie", "delta", "echo", "foxtrot",  "golf",  "hotel",
                                         "india", "juliet", "kilo",    "lima",  "mike", "november", "oscar", "quebec"};
    for (std::size_t tag = 0; tag < names.size(); ++tag) {
        keys({"ctrl+shift+t"});
        ASSERT_EQ(element("dialog", "Tags").find("not found"), std::string::npos) << app->errorOutput();
        type(names[tag]);
        glance();
        keys({"Return"});
        ASSERT_TRUE(waitForQuery("SELECT count(*) FROM tag WHERE deleted_at IS NULL;", std::to_string(tag + 1) + "\n"))
            << query("SELECT group_concat(name) FROM tag;") << app->errorOutput();
    }
    int tagged = 0;
    for (int round = 0; round < listRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        closePanel();
        bringForward(target(static_cast<std::size_t>(round)), round % 2 == 0 ? Focusing::windowManager : Focusing::click);
        const std::string text = "to tag " + layoutName() + " " + std::to_string(round);
        ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        keys({"ctrl+shift+t"});
        const std::string tags = script("atspi_list.py", {"Tags", "8"});
        ASSERT_TRUE(tags.starts_with("list 'Tags'")) << tags << app->errorOutput();
        std::vector<std::string> down(static_cast<std::size_t>(12 + round % 4), "Down");
        keys(down, 60);
        const std::string highlight = script("atspi_highlight.py", {"Tags"});
        ASSERT_TRUE(highlight.starts_with("in view ")) << highlight << app->errorOutput();
        // A tag's row reads "#" and its name.
        const std::string name = highlight.substr(std::string("in view #").size());
        keys({"Return"});
        if (waitUntil([&] { return tagsOf(text) == name + "\n"; }))
            ++tagged;
        else
            ADD_FAILURE() << "the copy holds the tags '" << tagsOf(text) << "', not the highlighted '" << name << "'";
    }
    EXPECT_EQ(tagged, listRounds);
}

// A pinboard "Ideas" made from the panel; then each round a new copy is dragged from the history
// onto the Ideas tab, which opens as the drag lingers, and dropped: the list shows it at once.
// Removed from the pinboard (Ctrl+Shift+B) it leaves the list, and Ctrl+Z puts it back in.
TEST_P(PanelListsJourney, ClipsAddedToTheShownPinboardShowInIt)
{
    ASSERT_TRUE(launchReadable());
    bringForward(target(0), Focusing::windowManager);
    ASSERT_TRUE(copyNew("first idea " + layoutName())) << app->errorOutput();
    ASSERT_TRUE(openPanel()) << app->errorOutput();
    keys({"ctrl+b"});
    type("Ideas");
    glance();
    keys({"Return"});
    ASSERT_TRUE(waitUntil([&] { return onIdeas("first idea " + layoutName()) == "1\n"; })) << app->errorOutput();
    int shown = 0;
    for (int round = 0; round < listRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        closePanel();
        bringForward(target(static_cast<std::size_t>(round)), round % 2 == 0 ? Focusing::windowManager : Focusing::click);
        const std::string text = "idea " + layoutName() + " " + std::to_string(round);
        ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        // The panel comes back on the pinboard it showed last: back to the history.
        if (round > 0)
            clickAt(found("centre", "History"));
        // A clip's name goes on after its text ("idea palette 1, text, from ..."), which tells
        // round 1 from round 10.
        const std::string clip = found("prefix", text + ",");
        const std::string tab = found("centre", "Ideas, pinboard");
        ASSERT_EQ((clip + tab).find("not found"), std::string::npos) << clip << tab << app->errorOutput();
        const std::size_t before = static_cast<std::size_t>(round) + 1;
        dragTo(
            pointOf(clip), pointOf(tab),
            {.started = [&] { ASSERT_EQ(found("centre", "Pin").find("not found"), std::string::npos) << "no drag began"; },
             .atDrop = [&] { ASSERT_EQ(found("prefix", "Tavlo, Ideas").find("not found"), std::string::npos) << "the tab did not open"; }});
        ASSERT_TRUE(waitUntil([&] { return onIdeas(text) == "1\n"; })) << app->errorOutput();
        std::string seen;
        if (!listHolds(before + 1, seen)) {
            ADD_FAILURE() << "the dropped copy is not in the pinboard's list:\n" << seen;
            continue;
        }
        // The dropped copy joins the pinboard's end, where End takes the focus.
        keys({"End"});
        keys({"ctrl+shift+b"});
        ASSERT_TRUE(waitUntil([&] { return onIdeas(text) == "0\n"; })) << app->errorOutput();
        keys({"ctrl+z"});
        ASSERT_TRUE(waitUntil([&] { return onIdeas(text) == "1\n"; })) << app->errorOutput();
        if (listHolds(before + 1, seen) && found("prefix", text + ",").find("not found") == std::string::npos)
            ++shown;
        else
            ADD_FAILURE() << "Ctrl+Z put the copy back on the pinboard but not in its list:\n" << seen;
    }
    EXPECT_EQ(shown, listRounds);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PanelListsJourney, ::testing::Values(JourneySession::Layout::shelf, JourneySession::Layout::palette),
                         [](const ::testing::TestParamInfo<JourneySession::Layout>& info) {
                             return info.param == JourneySession::Layout::shelf ? "Shelf" : "Palette";
                         });

} // namespace
} // namespace tavlo::testing
