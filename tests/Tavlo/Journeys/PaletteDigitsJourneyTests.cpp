// The palette's digit chords beside the tray: the tray icon's menu lists the recent clips with the
// same Ctrl+digit keys. A person opens the menu and closes it, opens the palette and presses
// Ctrl+2: the clip of the palette's second row arrives, round after round, in a terminal, a GTK
// field and a Tk field. Each round copies three clips, so from the fourth on the palette holds
// more rows than it shows, and new ones replace the rows on screen without the list moving.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace tavlo::testing {
namespace {

class PaletteDigitsJourney : public JourneySession {
protected:
    // The middle of the tray's first slot, where the icon sits; none when the tray has none.
    std::optional<Point> trayIcon() const
    {
        const std::optional<std::uint32_t> panel = windowTitled("panel");
        if (!panel)
            return std::nullopt;
        const ProcessResult geometry = server.runClient({"xdotool", "getwindowgeometry", "--shell", std::to_string(*panel)});
        std::map<std::string, int> shell;
        std::istringstream lines(geometry.output);
        for (std::string line; std::getline(lines, line);)
            if (const auto equals = line.find('='); equals != std::string::npos)
                shell[line.substr(0, equals)] = std::atoi(line.substr(equals + 1).c_str());
        if (shell["HEIGHT"] <= 0)
            return std::nullopt;
        return Point{shell["X"] + shell["HEIGHT"] / 2, shell["Y"] + shell["HEIGHT"] / 2};
    }

    // A click on the icon opens the menu; a person looks at it and presses Esc.
    void openAndCloseTheTrayMenu(Point icon) const
    {
        const long before = visibleWindowsOf(*app);
        ASSERT_TRUE(server.movePointerTo(icon.x, icon.y));
        ASSERT_EQ(xdotool({"click", "1"}), 0);
        ASSERT_TRUE(waitUntil([&] { return visibleWindowsOf(*app) > before; })) << "the tray menu did not open";
        glance();
        keys({"Escape"});
        ASSERT_TRUE(waitUntil([&] { return visibleWindowsOf(*app) == before; })) << "the tray menu did not close";
    }
};

TEST_F(PaletteDigitsJourney, CtrlTwoPastesThePalettesSecondRowAfterTheTrayMenuWasOpened)
{
    AppProcess tray("/usr/bin/trayer", {}, environment, folder.path());
    ASSERT_TRUE(launch(Layout::palette));
    std::optional<Point> icon;
    ASSERT_TRUE(waitUntil([&] { return (icon = trayIcon()).has_value(); })) << "no tray: " << tray.errorOutput();
    const int rounds = journeyRounds();
    int arrived = 0;
    for (int round = 0; round < rounds; ++round) {
        const Target& target = this->target(static_cast<std::size_t>(round));
        SCOPED_TRACE("round " + std::to_string(round) + " into the " + target.name);
        closePanel();
        const std::string suffix = " of round " + std::to_string(round);
        const std::string second = "second row" + suffix;
        for (const std::string& text : {"third row" + suffix, second, "first row" + suffix})
            ASSERT_TRUE(copyNew(text)) << app->errorOutput();
        openAndCloseTheTrayMenu(*icon);
        bringForward(target, Focusing::windowManager);
        const std::string before = receivedBy(target);
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        glance();
        keys({"ctrl+2"});
        expectArrival(target, before, second, arrived);
    }
    EXPECT_EQ(arrived, rounds);
}

} // namespace
} // namespace tavlo::testing
