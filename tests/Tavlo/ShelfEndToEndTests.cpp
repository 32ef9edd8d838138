// The shelf, the default layout, in the running application under Openbox, a private D-Bus
// session and the accessibility bus, on an isolated library with default preferences: three
// texts copied with xclip, Ctrl+Alt+V opens the shelf, a screen reader finds three clip buttons in
// "Clips", newest first from the left; a right click on the second card and its menu's Copy put
// that text on the clipboard; Ctrl+Alt+L switches to the palette and back, the query field keeping
// the keyboard; Ctrl+Tab steps through the named regions.
#include "AppSession/AppSession.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using ShelfEndToEnd = testing::AppSession;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(ShelfEndToEnd, ThreeCopiesShowAsCardsNewestFirstTheSecondCopiesFromItsMenuAndTheLayoutSwitches)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    const std::vector<std::string> texts{"first shelf text", "second shelf text", "third shelf text"};
    for (const std::string& text : texts)
        ASSERT_TRUE(copyText(text)) << app->errorOutput();
    const auto cards = [&](int count) { return script("atspi_panel.py", {"cards", std::to_string(count)}); };

    keys({"ctrl+alt+v"});
    const std::string read = cards(3);
    const std::vector<std::string> shown = linesOf(read);
    ASSERT_EQ(shown.size(), 3U) << read << app->errorOutput();
    EXPECT_NE(shown[0].find("third shelf text"), std::string::npos) << read;
    EXPECT_NE(shown[1].find("second shelf text"), std::string::npos) << read;
    EXPECT_NE(shown[2].find("first shelf text"), std::string::npos) << read;

    // The second card's menu: Paste, Paste as Plain Text, Paste and Keep Open, then Copy.
    clickAt(shown[1].substr(shown[1].rfind('|') + 1), "3");
    ASSERT_TRUE(waitUntil([&] { return visibleWindowsOf(*app) == 2; })) << "the card's menu did not open" << app->errorOutput();
    keys({"Down", "Down", "Down", "Down", "Return"});
    std::string clipboard;
    EXPECT_TRUE(waitUntil([&] {
        clipboard = server.runClient({"xclip", "-selection", "clipboard", "-o"}).output;
        return clipboard == "second shelf text";
    })) << clipboard
        << app->errorOutput();

    // Ctrl+Alt+L in the panel opened anew: the palette, then the shelf again.
    keys({"Escape"});
    const auto layout = [&](const char* expected) { return script("atspi_panel.py", {"layout", "3", expected, "shelf text"}); };
    keys({"ctrl+alt+v"});
    ASSERT_EQ(layout("shelf"), "shelf") << app->errorOutput();
    // Each layout's query field has the keyboard once it shows, so typing goes on in it: a word
    // typed after the switch narrows the clips to the one holding it. (A screen reader's focus is
    // on the selected clip by then, the list's active descendant, while the field keeps the keys.)
    for (const std::string expected : {"palette", "shelf"}) {
        keys({"ctrl+alt+l"});
        EXPECT_EQ(layout(expected.c_str()), expected) << app->errorOutput();
        type("third");
        const std::string narrowed = script("atspi_panel.py", {expected == "shelf" ? "cards" : "rows", "1"});
        EXPECT_NE(narrowed.find("third shelf text"), std::string::npos) << expected << ": " << narrowed << app->errorOutput();
        keys({"BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace"});
    }

    // Ctrl+Tab steps through the shelf's regions, each named for a screen reader as it takes the
    // screen reader's focus.
    for (const char* region : {"Scopes", "Status", "Clips", "Footer"}) {
        keys({"ctrl+Tab"});
        EXPECT_EQ(script("atspi_overlay.py", {"focused", region}), "focused") << region << app->errorOutput();
    }

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
