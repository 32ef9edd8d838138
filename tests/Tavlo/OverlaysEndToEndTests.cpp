// The panel's overlays in the running application, as a user and a screen reader meet them: three
// clips copied with xclip; under Openbox and the accessibility bus, Ctrl+Alt+V opens the panel;
// Ctrl+K shows the Actions dialog with its first row selected, "pi" narrows it and Return pins the
// focused clip; Escape over the list leaves the search field focused; Ctrl+B and Ctrl+Shift+T
// create a pinboard "Work" and a tag "work" holding the clip; "type:te" and Tab leave a kind chip
// in the query; Ctrl+Shift+F shows the filter tray and Ctrl+/ the shortcut sheet. A screenshot of
// each overlay is kept in "overlay-screens" beside the test for looking at.
#include "AppSession/AppSession.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using OverlaysEndToEnd = testing::AppSession;

TEST_F(OverlaysEndToEnd, TheOverlaysActFromTheKeyboard)
{
    const fs::path screens = fs::current_path() / "overlay-screens";
    fs::create_directories(screens);
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    for (const std::string text : {"first copy", "second copy", "third copy"})
        ASSERT_TRUE(copyText(text)) << app->errorOutput();

    const auto read = [&](const std::string& mode, const std::string& name) { return script("atspi_overlay.py", {mode, name}); };
    const auto screenshotOf = [&](const std::string& name) { screenshot(screens / (name + ".png")); };

    keys({"ctrl+alt+v"});
    ASSERT_EQ(read("focused", "Search"), "focused") << app->errorOutput();

    keys({"ctrl+k"});
    const std::string actions = read("dialog", "Actions");
    EXPECT_TRUE(actions.starts_with("dialog; selected: ")) << actions;
    screenshotOf("actions");
    type("pi", 80);
    EXPECT_EQ(read("dialog", "Actions"), "dialog; selected: Pin") << app->errorOutput();
    keys({"Return"});
    EXPECT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE is_pinned = 1;", "1\n"))
        << query("SELECT preview_text, is_pinned FROM clip;");

    keys({"ctrl+k"});
    ASSERT_TRUE(read("dialog", "Actions").starts_with("dialog"));
    keys({"Escape"});
    EXPECT_EQ(read("focused", "Search"), "focused");

    keys({"ctrl+b"});
    ASSERT_TRUE(read("present", "Add to Pinboard").starts_with("present"));
    type("Work", 80);
    screenshotOf("add-to-pinboard");
    keys({"Return"});
    EXPECT_TRUE(waitForQuery("SELECT count(*) FROM pinboard_clip JOIN pinboard ON pinboard.id = pinboard_clip.pinboard_id "
                             "WHERE pinboard.name = 'Work';",
                             "1\n"))
        << query("SELECT name FROM pinboard;");

    keys({"ctrl+shift+t"});
    ASSERT_TRUE(read("present", "Tags").starts_with("present"));
    type("work", 80);
    screenshotOf("tags");
    keys({"Return"});
    EXPECT_TRUE(waitForQuery("SELECT count(*) FROM clip_tag JOIN tag ON tag.id = clip_tag.tag_id WHERE tag.name = 'work';", "1\n"))
        << query("SELECT name FROM tag;");

    type("type:te", 80);
    EXPECT_EQ(read("present", "Type: Text"), "present");
    screenshotOf("suggestions");
    keys({"Tab"});
    EXPECT_EQ(read("present", "Type: Text"), "present") << "the chip of the query row";

    keys({"ctrl+shift+f"});
    EXPECT_EQ(read("present", "Filter tray"), "present");
    screenshotOf("filter-tray");
    keys({"Escape"});

    keys({"ctrl+slash"});
    EXPECT_EQ(read("present", "Next / previous region, Ctrl+Tab, /, Ctrl+Shift+Tab, or, F6, /, Shift+F6"), "present");
    screenshotOf("shortcut-sheet");
    keys({"Escape"});

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
