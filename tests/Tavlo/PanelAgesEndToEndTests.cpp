// A clip's age follows the clock while the panel stays open, in the running application under
// Openbox and the accessibility bus: copied just now, the card reads an age of a second or so to a
// screen reader; left open, the same card reads five seconds and more, with nothing pressed and the
// panel never reopened.
#include "AppSession/AppSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <regex>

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
    // The spoken age of the clip, in seconds; none while the list does not say.
    std::string clips;
    const auto spokenAge = [&]() -> std::optional<int> {
        clips = script("atspi_list.py", {"Clips", "1"});
        std::smatch age;
        static const std::regex said("'words that age, text, from Unknown app, ([0-9]+) seconds? ago");
        if (!std::regex_search(clips, age, said))
            return std::nullopt;
        return std::stoi(age[1].str());
    };
    const std::optional<int> first = spokenAge();
    ASSERT_TRUE(first && *first <= 3) << clips << app->errorOutput();
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::optional<int> now = spokenAge();
            return now && *now >= 5;
        },
        60s))
        << "the age stayed where the panel opened: " << clips;
    EXPECT_TRUE(panelShown());

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
