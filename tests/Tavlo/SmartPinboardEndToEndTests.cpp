// The smart-rule editor in the running application: two texts and a link copied with xclip; under
// Openbox and the accessibility bus, Ctrl+Alt+V opens the panel, the scope bar's add button (found
// by its spoken name) and its menu's "New Smart Pinboard…" open the editor, the Type row's
// menu takes Link from the keyboard, the footer counts one clip, Enter saves, and the library
// holds the new smart pinboard with its rule while the panel shows its clip.
#include "AppSession/AppSession.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace tavlo {
namespace {

using SmartPinboardEndToEnd = testing::AppSession;

TEST_F(SmartPinboardEndToEnd, ARuleFilledWithTheKeyboardSavesASmartPinboardThePanelShows)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    for (const std::string text : {"first plain text", "second plain text", "https://example.org/smart-rules"})
        ASSERT_TRUE(copyText(text)) << app->errorOutput();

    const auto clickOn = [&](const std::string& name) {
        const std::string centre = element("centre", name);
        ASSERT_EQ(centre.find("not found"), std::string::npos) << name << ": " << centre << app->errorOutput();
        clickAt(centre);
    };

    ASSERT_EQ(xdotool({"key", "ctrl+alt+v"}), 0);
    // The add button's menu: New Pinboard…, then New Smart Pinboard….
    clickOn("New Pinboard or Smart Pinboard");
    keys({"Down", "Down", "Return"});
    // The Type row's menu: Text, Rich Text, then Link.
    clickOn("Choose…");
    keys({"Down", "Down", "Down", "Return"});
    const std::string counted = element("centre", "Preview: 1 clip matches");
    ASSERT_EQ(counted.find("not found"), std::string::npos) << counted << app->errorOutput();
    // Clicked rather than Return: the type's menu may still hold Qt's focus as it closes.
    clickOn("Save");

    const std::string rule = "SELECT rule_json FROM pinboard WHERE deleted_at IS NULL AND rule_json IS NOT NULL;";
    EXPECT_TRUE(waitForQuery(rule, "{\"all\":{\"_0\":[{\"kind\":{\"_0\":\"link\"}}]}}\n")) << query(rule);
    const std::string shown = element("centre", "Tavlo, Link, 1 clip");
    EXPECT_EQ(shown.find("not found"), std::string::npos) << shown;

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
