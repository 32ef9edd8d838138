// The scope bar in the running application, as a user and a screen reader meet it: a library
// seeded through the storage layer with the pinboard "Ideas" holding two clips; under Openbox and
// the accessibility bus, Ctrl+Alt+V opens the panel, a click on the "Ideas" tab (found by its
// spoken name) switches the panel to the pinboard's two clips, and the tab's menu entry Duplicate
// leaves "Ideas Copy" in the library with a tab of its own; its entry Rename… opens the pinboard's
// editor in a popover under the tab, and Esc or the editor's Cancel closes it while the panel stays
// open, the keyboard back with the tab.
#include "AppSession.h"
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
    // The keyboard is back with the tab the click gave it to, whether Esc or the editor's own
    // Cancel closed the popover.
    EXPECT_EQ(script("atspi_overlay.py", {"focused", "Ideas, pinboard"}), "focused");
    clickAt(element("centre", "Ideas, pinboard"), "3");
    keys({"Down", "Down", "Return"}, 60);
    const std::string cancel = element("button", "Cancel");
    ASSERT_EQ(cancel.find("not found"), std::string::npos) << cancel << app->errorOutput();
    clickAt(cancel);
    EXPECT_EQ(script("atspi_gone.py", {"Edit Pinboard"}), "gone");
    EXPECT_EQ(script("atspi_overlay.py", {"focused", "Ideas, pinboard"}), "focused");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
