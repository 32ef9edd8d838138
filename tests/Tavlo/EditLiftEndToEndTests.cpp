// The Edit Lift in the running application under Openbox, a private D-Bus session and the
// accessibility bus, on an isolated library with default preferences (the shelf, where the Lift
// floats beside the ribbon): "hello world" copied with xclip, Ctrl+Alt+V opens the shelf, Ctrl+E
// opens the Lift on the newest clip; once its editor (named "Edit") holds the keyboard, Ctrl+End,
// " again" typed, Ctrl+F and "again" typed find the match in the find bar (named "Find"), Esc
// closes the bar, Ctrl+S saves and Esc closes the panel; sqlite3 reads the stored text. A
// screenshot is left beside the test for looking.
#include "AppSession/AppSession.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using EditLiftEndToEnd = testing::AppSession;

TEST_F(EditLiftEndToEnd, TypedTextFoundAndSavedFromTheKeyboardIsStored)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(copyText("hello world")) << app->errorOutput();

    keys({"ctrl+alt+v"});
    ASSERT_EQ(script("atspi_overlay.py", {"focused", "Search"}), "focused") << app->errorOutput();
    keys({"ctrl+e"});
    // The editor takes the focus one turn after it shows with the clip's text as its draft.
    ASSERT_EQ(script("atspi_overlay.py", {"focused", "Edit"}), "focused") << app->errorOutput();
    keys({"ctrl+End"});
    type(" again");
    keys({"ctrl+f"});
    ASSERT_EQ(script("atspi_overlay.py", {"focused", "Find"}), "focused") << app->errorOutput();
    type("again");
    screenshot(fs::current_path() / "edit-lift-find.png");
    keys({"Escape"});
    ASSERT_EQ(script("atspi_overlay.py", {"focused", "Edit"}), "focused") << app->errorOutput();
    keys({"ctrl+s", "Escape"});
    EXPECT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE preview_text = 'hello world again';", "1\n"))
        << query("SELECT preview_text FROM clip;") << app->errorOutput();

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
