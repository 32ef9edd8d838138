// The shelf's sheets and its rubber band in the running application, under Openbox, which composites
// nothing, and the accessibility bus, the shelf docked at its default bottom edge:
// - Ctrl+I raises the Info Lift as a sheet beside the ribbon, not over the cards: the window grows
//   by the sheet's area and the Lift's dialog lies wholly outside the ribbon; beside the sheet the
//   window is not there, so a click there reaches the desktop and closes the panel as a click
//   outside it does.
// - The snippet editor floats the same way, its Cancel and Save buttons inside the window.
// - A drag across the lane's empty background, from beyond the last card back over two cards,
//   draws the band and selects those two cards while it is drawn, and they stay selected.
// Screenshots of each are left in "floating-screens" beside the test program, for looking.
#include "AppSession/AppSession.h"
#include "AppSession/Screenshot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

struct SheetBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int bottom() const { return y + height; }
};

std::optional<SheetBox> sheetBoxOf(const std::string& text)
{
    std::istringstream fields(text);
    SheetBox box;
    if (!(fields >> box.x >> box.y >> box.width >> box.height))
        return std::nullopt;
    return box;
}

class FloatingSheetsEndToEnd : public testing::AppSession, public ::testing::WithParamInterface<const char*> {
protected:
    FloatingSheetsEndToEnd()
    {
        const fs::path preferences = folder / "config" / "com.pemtar.Tavlo";
        fs::create_directories(preferences);
        std::ofstream(preferences / "Preferences.json") << R"({"shelfEdge": {"string": ")" << GetParam() << R"("}})";
        fs::create_directories(screens);
    }

    bool topDocked() const { return std::string(GetParam()) == "top"; }

    // The panel window's frame on the screen, as the X server has it.
    std::optional<SheetBox> panelFrame() const
    {
        const std::optional<std::uint32_t> window = visiblePanel();
        if (!window)
            return std::nullopt;
        const testing::ProcessResult geometry = server.runClient({"xdotool", "getwindowgeometry", "--shell", std::to_string(*window)});
        SheetBox box;
        std::istringstream lines(geometry.output);
        for (std::string line; std::getline(lines, line);) {
            const auto value = [&](const char* key) { return std::stoi(line.substr(std::string(key).size())); };
            if (line.starts_with("X="))
                box.x = value("X=");
            else if (line.starts_with("Y="))
                box.y = value("Y=");
            else if (line.starts_with("WIDTH="))
                box.width = value("WIDTH=");
            else if (line.starts_with("HEIGHT="))
                box.height = value("HEIGHT=");
        }
        return box;
    }

    // The ribbon's part of the window: its whole width and the shelf's height, at the docked edge.
    SheetBox ribbonOf(const SheetBox& window, int shelfHeight) const
    {
        return topDocked() ? SheetBox{window.x, window.y, window.width, shelfHeight}
                           : SheetBox{window.x, window.bottom() - shelfHeight, window.width, shelfHeight};
    }

    void keep(const std::string& name) const { testing::saveScreenshot(server, screens / (name + "-" + GetParam() + ".png")); }

    fs::path screens = fs::current_path() / "floating-screens";
};

TEST_P(FloatingSheetsEndToEnd, LiftsAndTheSnippetEditorFloatBesideTheRibbon)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(copyText("a clip to look at from the side")) << app->errorOutput();
    ASSERT_TRUE(showPanel()) << app->errorOutput();
    ASSERT_TRUE(waitUntil([&] { return element("prefix", "a clip to look at").find("not found") == std::string::npos; }));
    const std::optional<SheetBox> shelf = panelFrame();
    ASSERT_TRUE(shelf);

    keys({"ctrl+i"});
    const std::optional<SheetBox> info = sheetBoxOf(element("sheetbox", "Info"));
    ASSERT_TRUE(info) << element("sheetbox", "Info") << app->errorOutput();
    ASSERT_TRUE(waitUntil([&] { return panelFrame() && panelFrame()->height > shelf->height; })) << "the window did not grow";
    const SheetBox window = *panelFrame();
    const SheetBox ribbon = ribbonOf(window, shelf->height);
    const SheetBox lift = *sheetBoxOf(element("sheetbox", "Info"));
    EXPECT_TRUE(topDocked() ? lift.y >= ribbon.bottom() : lift.bottom() <= ribbon.y)
        << "the Lift at " << lift.y << "+" << lift.height << " covers the ribbon at " << ribbon.y << "+" << ribbon.height;
    EXPECT_TRUE(lift.y >= window.y && lift.bottom() <= window.bottom()) << "the Lift is cut by the window";
    keep("info-lift");

    // Beside the sheet, level with it: the desktop, so the click is one outside the panel.
    clickAt(std::to_string(window.x + 8) + " " + std::to_string(lift.y + lift.height / 2));
    EXPECT_TRUE(waitUntil([&] { return !panelShown(); })) << "a click beside the sheet landed in the panel";

    ASSERT_TRUE(showPanel()) << app->errorOutput();
    keys({"ctrl+shift+n"});
    const std::string save = element("box", "Save Snippet");
    const std::string cancel = element("box", "Cancel");
    ASSERT_TRUE(sheetBoxOf(save) && sheetBoxOf(cancel)) << save << cancel << app->errorOutput();
    ASSERT_TRUE(waitUntil([&] { return panelFrame() && panelFrame()->height > shelf->height; }));
    const SheetBox grown = *panelFrame();
    const std::optional<SheetBox> editor = sheetBoxOf(element("sheetbox", "New Snippet"));
    ASSERT_TRUE(editor) << element("sheetbox", "New Snippet");
    for (const SheetBox button : {*sheetBoxOf(element("box", "Save Snippet")), *sheetBoxOf(element("box", "Cancel"))}) {
        EXPECT_TRUE(button.y >= editor->y && button.bottom() <= editor->bottom()) << "a button of the editor is cut at " << button.y;
        EXPECT_TRUE(topDocked() ? button.y >= grown.y + shelf->height : button.bottom() <= grown.bottom() - shelf->height)
            << "the editor covers the ribbon";
    }
    keep("snippet-editor");
    keys({"Escape"});

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

TEST_P(FloatingSheetsEndToEnd, ADragAcrossTheLaneBackgroundSelectsTheCardsItSpans)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    for (const char* text : {"band one", "band two", "band three"})
        ASSERT_TRUE(copyText(text)) << app->errorOutput();
    ASSERT_TRUE(showPanel()) << app->errorOutput();
    const std::string newest = element("prefix", "band three");
    const std::string middle = element("prefix", "band two");
    const std::string oldest = element("prefix", "band one");
    ASSERT_EQ((newest + middle + oldest).find("not found"), std::string::npos) << newest << middle << oldest << app->errorOutput();
    const Point last = pointOf(oldest);
    const Point second = pointOf(middle);
    // From the empty lane beyond the oldest card, low, back up to the middle of the second card;
    // the band is drawn while the button is still held.
    const Point from{last.x + (last.x - second.x), last.y + 60};
    std::string selected;
    dragTo(from, {second.x, second.y - 40}, {.atDrop = [&] {
               selected = element("centre", "2 selected");
               keep("rubber-band");
           }});
    EXPECT_EQ(selected.find("not found"), std::string::npos) << "no selection of two; " << selected;
    EXPECT_EQ(element("centre", "2 selected").find("not found"), std::string::npos) << "the selection went with the band";

    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Edges, FloatingSheetsEndToEnd, ::testing::Values("bottom"));

} // namespace
} // namespace tavlo
