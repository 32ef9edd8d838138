// The palette's query as a user types it, under Openbox with the accessibility bus: after two
// copies, Ctrl+Alt+V over a window that pastes, then "type:text fir": the filter word becomes the
// chip "Type: Text" as the space is typed, "fir" narrows the list to the one clip it matches, and
// Return pastes that clip into the window in front. A screenshot of the query row is kept beside
// the test ("palette-query.png").
#include "AppSession/AppSession.h"
#include "TestSupport/PastingTestWindow.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <optional>
#include <string>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using PanelQueryEndToEnd = testing::AppSession;

TEST_F(PanelQueryEndToEnd, AFilterWordBecomesAChipAndTheRestNarrowsWhatReturnPastes)
{
    startDesktop();
    testing::PastingTestWindow editor(server.displayName(), "UTF8_STRING", testing::PastingTestWindow::Placement::managed);
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(usePalette()) << app->errorOutput();
    for (const std::string text : {"first", "second"})
        ASSERT_TRUE(copyText(text)) << app->errorOutput();

    ASSERT_EQ(xdotool({"windowactivate", "--sync", std::to_string(editor.window())}), 0);
    ASSERT_TRUE(showPanel()) << app->errorOutput();
    ASSERT_EQ(script("atspi_overlay.py", {"focused", "Search"}), "focused") << app->errorOutput();
    type("type:text fir", 80);
    EXPECT_EQ(script("atspi_overlay.py", {"present", "Type: Text"}), "present") << "the chip of the query row";
    const std::string rows = script("atspi_panel.py", {"rows", "1"});
    EXPECT_NE(rows.find("first"), std::string::npos) << rows;
    screenshot(fs::current_path() / "palette-query.png");

    keys({"Return"});
    const std::optional<testing::PastingTestWindow::Paste> paste = editor.nextPaste();
    ASSERT_TRUE(paste.has_value()) << "nothing was pasted; " << app->errorOutput();
    EXPECT_EQ(paste->content, "first");

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
