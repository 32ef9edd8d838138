// The scope bar in the running application, as a user and a screen reader meet it: a library
// seeded through the storage layer with the pinboard "Ideas" holding two clips; under Openbox and
// the accessibility bus, Ctrl+Alt+V opens the panel, a click on the "Ideas" tab (found by its
// spoken name) switches the panel to the pinboard's two clips, and the tab's menu entry Duplicate
// leaves "Ideas Copy" in the library with a tab of its own; its entry Rename… opens the pinboard's
// editor in a popover under the tab, and Esc or the editor's Cancel closes it while the panel stays
// open, the keyboard back with the tab.
// Dragged with the mouse over the bar: a row dropped on Pinned is pinned, a pinboard's row dropped
// with Ctrl on another pinboard moves there, a tab dropped on another takes its place, and the
// notched wheel over the bar leaves the scope where it is.
#include "AppSession/AppSession.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/OrganizationRepository.h"

#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace tavlo {
namespace {

using ScopeBarEndToEnd = testing::AppSession;

TEST_F(ScopeBarEndToEnd, ClickingAPinboardTabShowsItsClipsAndDuplicateAddsATab)
{
    testing::LibraryFixture library;
    {
        ClipRepository clips(library.database, library.blobs, library.time, library.sealer);
        OrganizationRepository organization(library.database, library.blobs, library.time);
        std::vector<ClipID> ids;
        for (const std::string text : {"alpha for ideas", "beta for ideas"})
            ids.push_back(syncWait(clips.ingest(testing::textCopy(text))).summary.id);
        const Pinboard ideas{PinboardID(UUID::random()), "Ideas", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual};
        syncWait(organization.savePinboard(ideas));
        syncWait(organization.addClips(ids, ideas.id, std::nullopt));
    }
    library.close();
    data = library.folder.path();
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();

    ASSERT_EQ(xdotool({"key", "ctrl+alt+v"}), 0);
    const std::string tab = element("centre", "Ideas, pinboard");
    ASSERT_EQ(tab.find("not found"), std::string::npos) << tab << app->errorOutput();
    clickAt(tab, "1");
    const std::string switched = element("centre", "Tavlo, Ideas, 2 clips");
    EXPECT_EQ(switched.find("not found"), std::string::npos) << switched;

    // The menu of a manual pinboard: Open, Rename…, Color, Icon, Assign Shortcut…, Sort By, then
    // the three bulk entries, Move Left, Move Right and Duplicate, the twelfth.
    clickAt(tab, "3");
    std::vector<std::string> duplicate(12, "Down");
    duplicate.push_back("Return");
    keys(duplicate, 60);
    const std::string copies = "SELECT count(*) FROM pinboard WHERE name = 'Ideas Copy';";
    EXPECT_TRUE(waitForQuery(copies, "1\n")) << query(copies);
    const std::string copyTab = element("centre", "Ideas Copy, pinboard");
    EXPECT_EQ(copyTab.find("not found"), std::string::npos) << copyTab;

    clickAt(element("centre", "Ideas, pinboard"), "3");
    keys({"Down", "Down", "Return"}, 60);
    const std::string editor = element("centre", "Edit Pinboard");
    ASSERT_EQ(editor.find("not found"), std::string::npos) << editor << app->errorOutput();
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    EXPECT_EQ(script("atspi_gone.py", {"Edit Pinboard"}), "gone");
    EXPECT_EQ(element("centre", "Ideas Copy, pinboard").find("not found"), std::string::npos) << "the panel stays open";
    // The keyboard is back in the search field, which a click on a tab leaves it with, whether Esc
    // or the editor's own Cancel closed the popover.
    EXPECT_EQ(script("atspi_overlay.py", {"focused", "Search"}), "focused");
    clickAt(element("centre", "Ideas, pinboard"), "3");
    keys({"Down", "Down", "Return"}, 60);
    const std::string cancel = element("button", "Cancel");
    ASSERT_EQ(cancel.find("not found"), std::string::npos) << cancel << app->errorOutput();
    clickAt(cancel);
    EXPECT_EQ(script("atspi_gone.py", {"Edit Pinboard"}), "gone");
    EXPECT_EQ(script("atspi_overlay.py", {"focused", "Search"}), "focused");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

TEST_F(ScopeBarEndToEnd, RowsAndTabsDraggedOverTheBarPinMoveAndReorder)
{
    testing::LibraryFixture library;
    {
        ClipRepository clips(library.database, library.blobs, library.time, library.sealer);
        OrganizationRepository organization(library.database, library.blobs, library.time);
        syncWait(clips.ingest(testing::textCopy("pin me by dragging")));
        const ClipID idea = syncWait(clips.ingest(testing::textCopy("an idea to move"))).summary.id;
        const Pinboard ideas{PinboardID(UUID::random()), "Ideas", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual};
        const Pinboard work{PinboardID(UUID::random()), "Work", std::nullopt, std::nullopt, 2, std::nullopt, PinboardSort::manual};
        syncWait(organization.savePinboard(ideas));
        syncWait(organization.savePinboard(work));
        syncWait(organization.addClips({idea}, ideas.id, std::nullopt));
    }
    library.close();
    data = library.folder.path();
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(usePalette()) << app->errorOutput();
    // Rows fill in after the panel's first frame: asked for again until the bus has them.
    const auto found = [&](const std::string& mode, const std::string& name) {
        std::string point;
        waitUntil([&] { return (point = element(mode, name)).find("not found") == std::string::npos; });
        return point;
    };

    ASSERT_TRUE(showPanel());
    const std::string row = found("prefix", "pin me by dragging");
    const std::string pinned = found("centre", "Pinned");
    ASSERT_EQ((row + pinned).find("not found"), std::string::npos) << row << pinned << app->errorOutput();
    // The first drag of a launch begins late (its preview's buffers are new): the pointer waits
    // for the drop rail the drag brings before it goes on, or the release would come first.
    const auto railShown = [&] { ASSERT_EQ(found("centre", "Pin").find("not found"), std::string::npos) << "no drag began"; };
    dragTo(pointOf(row), pointOf(pinned), {.started = railShown});
    const std::string pinnedCount = "SELECT count(*) FROM clip WHERE is_pinned = 1;";
    EXPECT_TRUE(waitForQuery(pinnedCount, "1\n")) << query(pinnedCount) << app->errorOutput();

    ASSERT_TRUE(showPanel());
    clickAt(found("centre", "Ideas, pinboard"));
    const std::string idea = found("prefix", "an idea to move");
    const std::string work = found("centre", "Work, pinboard");
    ASSERT_EQ((idea + work).find("not found"), std::string::npos) << idea << work << app->errorOutput();
    dragTo(pointOf(idea), pointOf(work), {.started = railShown, .atDrop = [&] { ASSERT_EQ(xdotool({"keydown", "ctrl"}), 0); }});
    ASSERT_EQ(xdotool({"keyup", "ctrl"}), 0);
    const std::string holders = "SELECT group_concat(p.name) FROM pinboard_clip m JOIN pinboard p ON p.id = m.pinboard_id;";
    EXPECT_TRUE(waitForQuery(holders, "Work\n")) << query(holders) << app->errorOutput();

    ASSERT_TRUE(showPanel());
    dragTo(pointOf(found("centre", "Work, pinboard")), pointOf(found("centre", "Ideas, pinboard")));
    const std::string order = "SELECT group_concat(name) FROM (SELECT name FROM pinboard WHERE deleted_at IS NULL ORDER BY sort_order);";
    EXPECT_TRUE(waitForQuery(order, "Work,Ideas\n")) << query(order) << app->errorOutput();

    ASSERT_TRUE(showPanel());
    const std::string ideasTab = found("centre", "Ideas, pinboard");
    clickAt(ideasTab);
    ASSERT_EQ(script("atspi_selected.py", {"Ideas, pinboard"}), "selected");
    clickAt(ideasTab, "6");
    clickAt(ideasTab, "7");
    clickAt(ideasTab, "7");
    EXPECT_EQ(script("atspi_selected.py", {"Ideas, pinboard"}), "selected") << "a notched wheel over the bar leaves the scope";

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
