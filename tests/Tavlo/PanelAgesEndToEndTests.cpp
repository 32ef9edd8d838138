// A clip's age follows the clock while the panel stays open, in the running application under
// Openbox and the accessibility bus: copied just now, the card reads "now" to a screen reader; left
// open, the same card reads its age in seconds once it is 45 seconds old, with nothing pressed and
// the panel never reopened.
#include "AppSession/AppSession.h"

#include <gtest/gtest.h>

#include <csignal>

namespace tavlo {
namespace {

using PanelAgesEndToEnd = testing::AppSession;
using namespace std::chrono_literals;

TEST_F(PanelAgesEndToEnd, AnOpenPanelsClipAgesFollowTheClock)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(copyText("words that age")) << app->errorOutput();
    ASSERT_TRUE(showPanel()) << app->errorOutput();
    std::string clips = script("atspi_list.py", {"Clips", "1"});
    ASSERT_NE(clips.find("'words that age, text, from Unknown app, now"), std::string::npos) << clips << app->errorOutput();
    EXPECT_TRUE(waitUntil(
        [&] {
            clips = script("atspi_list.py", {"Clips", "1"});
            return clips.find("seconds ago") != std::string::npos;
        },
        90s))
        << "the age stayed where the panel opened: " << clips;
    EXPECT_TRUE(panelShown());

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
