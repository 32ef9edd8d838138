// RandR monitors as the placement's screens: y turned upward from the primary monitor's bottom
// left wherever it lies, the work area cut out, names and their fallback, the pixel ratio, and
// conversions that come back to where they started.
#include "TavloWindowing/SystemScreenEnvironment.h"

#include "TavloWindowing/RectMath.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Monitor bounds and the work area are in desktop pixels with y growing downward; the expected
// screens are divided by the ratio, with y growing upward.
struct MonitorCase {
    const char* name;
    std::vector<DesktopMonitor> monitors;
    std::optional<DesktopRect> workArea;
    double ratio;
    std::vector<ScreenGeometry> expected;
};

TEST(SystemScreenEnvironmentTest, TurnsMonitorsIntoScreens)
{
    // A screen's y is the primary's bottom edge minus its own: stacked, 2160 - 1080 = 1080 for the
    // upper monitor. With a ratio of 2 the second monitor lands at x 2880 / 2 = 1440 and y (1800 -
    // 1000) / 2 = 400. The bar shortens only the visible frame, to 1050, and leaves the full frame
    // alone. The fallback names count positions in the list, not the monitors' own numbers, which
    // are 1 and 0 there.
    const MonitorCase cases[] = {
        {"side by side, the primary on the right",
         {{1, "DP-1", {1920, 0, 1920, 1080}, true}, {2, "HDMI-1", {0, 0, 1920, 1080}, false}},
         std::nullopt,
         1,
         {{"DP-1", rects::make(0, 0, 1920, 1080), rects::make(0, 0, 1920, 1080), 0},
          {"HDMI-1", rects::make(-1920, 0, 1920, 1080), rects::make(-1920, 0, 1920, 1080), 0}}},
        {"stacked, the primary below a wider one",
         {{1, "eDP-1", {0, 1080, 1920, 1080}, true}, {2, "DP-2", {0, 0, 2560, 1080}, false}},
         std::nullopt,
         1,
         {{"eDP-1", rects::make(0, 0, 1920, 1080), rects::make(0, 0, 1920, 1080), 0},
          {"DP-2", rects::make(0, 1080, 2560, 1080), rects::make(0, 1080, 2560, 1080), 0}}},
        {"a work area with a bar along the top",
         {{1, "DP-1", {1920, 0, 1920, 1080}, true}, {2, "HDMI-1", {0, 0, 1920, 1080}, false}},
         DesktopRect{0, 30, 3840, 1050},
         1,
         {{"DP-1", rects::make(0, 0, 1920, 1080), rects::make(0, 0, 1920, 1050), 0},
          {"HDMI-1", rects::make(-1920, 0, 1920, 1080), rects::make(-1920, 0, 1920, 1050), 0}}},
        {"an unnamed monitor and a pixel ratio of 2",
         {{1, "", {0, 0, 2880, 1800}, true}, {0, "", {2880, 0, 2000, 1000}, false}},
         std::nullopt,
         2,
         {{"display-0", rects::make(0, 0, 1440, 900), rects::make(0, 0, 1440, 900), 0},
          {"display-1", rects::make(1440, 400, 1000, 500), rects::make(1440, 400, 1000, 500), 0}}},
    };
    for (const MonitorCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(SystemScreenEnvironment::screensOf(test.monitors, test.workArea, test.ratio), test.expected);

        const ScreenCoordinates convert = SystemScreenEnvironment::coordinatesOf(test.monitors, test.ratio);
        for (const DesktopMonitor& monitor : test.monitors) {
            // A window 7 right of and 5 below the monitor's top left corner, already divided by
            // the ratio: (1447, 5) on the second monitor of the last row. Trying each monitor
            // covers positions left of and above the primary too.
            const ui::Rect windowSystem = rects::make(monitor.bounds.x / test.ratio + 7, monitor.bounds.y / test.ratio + 5, 120, 80);
            EXPECT_EQ(convert.toWindowSystem(convert.toGlobal(windowSystem)), windowSystem);
        }
    }
}

// Without monitors there is no primary to measure from, so a work area alone must not produce a
// screen.
TEST(SystemScreenEnvironmentTest, NoMonitorsGiveNoScreens)
{
    EXPECT_TRUE(SystemScreenEnvironment::screensOf({}, DesktopRect{0, 0, 10, 10}, 1).empty());
}

} // namespace
} // namespace tavlo
