// Where the panel lands on one screen: every placement, shrinking to the inner area, clamping,
// cursor avoidance with its two alternatives and their order, rounding to whole points, and leaving
// another window's controls free.
#include "TavloWindowing/PanelFrameCalculator.h"
#include "TavloWindowing/RectMath.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Placement = PanelWindowConfiguration::Placement;

// 1440 × 900 with a 25-point bar at the top: inner area (8, 8, 1424, 859).
const ScreenGeometry laptop{"laptop", rects::make(0, 0, 1440, 900), rects::make(0, 0, 1440, 875), 0};

// The defaults are the 600 × 400 panel with cursor avoidance on, which most expected frames build
// on: centred across the laptop, x is 8 + (1424 - 600) / 2 = 420.
PanelWindowConfiguration configuration(Placement placement, ui::Size size = {600, 400}, bool avoids = true)
{
    return {size, placement, false, avoids, std::nullopt};
}

// The caret is 20 points high, so its centre lies at y + 10. The hints are given by position:
// caret first, element second, pointer last.
PanelPlacementHints caretAt(double x, double y)
{
    return {rects::make(x, y, 2, 20), std::nullopt, std::nullopt, std::nullopt};
}

struct Case {
    const char* name;
    PanelWindowConfiguration configuration;
    ScreenGeometry screen;
    PanelPlacementHints hints;
    // The panel's top left corner, not its origin: {100, 700} with a height of 400 gives an origin
    // of (100, 300), as y grows upwards.
    std::optional<ui::Point> remembered;
    ui::Rect expected;
};

// The upper third leaves 22% of the usable height above the panel: 875 - 192.5 - 400 = 282.5,
// rounded to 283. The 0.55 alternative gives 875 - 481.25 - 400 = -6.25, which clamping raises to
// 8. A caret can count as covered when it is merely close: at y 650 it lies 12.5 points above the
// centred panel's top edge at 637.5, and the panel still moves.
TEST(PanelFrameCalculatorTest, PlacesThePanelByEveryRule)
{
    // On this screen the 300 × 230 panel is centred at y 385, and the alternatives land at 550 and
    // 220, both 165 points away. Only their order can decide between them.
    const ScreenGeometry square{"square", rects::make(0, 0, 1000, 1000), rects::make(0, 0, 1000, 1000), 0};
    // Reaches below zero so that a negative origin is rounded too: 416.75 - 420.25 = -3.5 becomes
    // -4. Cutting the height to 420 before subtracting would give -3.25 and so -3, which means the
    // size has to be rounded down after the origin is worked out.
    const ScreenGeometry below{"below", rects::make(0, -500, 1000, 1000), rects::make(0, -500, 1000, 1000), 0};
    // For the automatic edge, the third is taken from the full 900-point height, not the usable
    // 875: a caret at y 290 has its centre at exactly 300, which no longer counts as the lowest
    // third. The element is consulted only when the caret is absent; a caret that is present but
    // null still wins and leads to the bottom edge. Near the cursor, the pointer marks the panel's
    // top left corner, and clamping then pulls (1400, 490) back to (832, 467).
    const Case cases[] = {
        {"bottom edge", configuration(Placement::bottomEdge), laptop, {}, {}, rects::make(420, 8, 600, 400)},
        {"top edge", configuration(Placement::topEdge), laptop, {}, {}, rects::make(420, 467, 600, 400)},
        {"top avoids nothing without a caret", configuration(Placement::top), laptop, {}, {}, rects::make(420, 467, 600, 400)},
        {"auto edge, empty hints: bottom", configuration(Placement::autoEdge), laptop, {}, {}, rects::make(420, 8, 600, 400)},
        {"auto edge, caret in the lowest third: top",
         configuration(Placement::autoEdge),
         laptop,
         caretAt(100, 100),
         {},
         rects::make(420, 467, 600, 400)},
        {"auto edge, caret centre on the third line: bottom",
         configuration(Placement::autoEdge),
         laptop,
         caretAt(100, 290),
         {},
         rects::make(420, 8, 600, 400)},
        {"auto edge, a present null caret hides the element",
         configuration(Placement::autoEdge),
         laptop,
         {rects::null(), rects::make(100, 100, 50, 20), std::nullopt, std::nullopt},
         {},
         rects::make(420, 8, 600, 400)},
        {"auto edge, the element when no caret",
         configuration(Placement::autoEdge),
         laptop,
         {std::nullopt, rects::make(100, 100, 50, 20), std::nullopt, std::nullopt},
         {},
         rects::make(420, 467, 600, 400)},
        {"centred", configuration(Placement::centered), laptop, {}, {}, rects::make(420, 238, 600, 400)},
        {"upper third", configuration(Placement::upperThird), laptop, {}, {}, rects::make(420, 283, 600, 400)},
        {"near the cursor hangs below and right",
         configuration(Placement::nearCursor),
         laptop,
         {std::nullopt, std::nullopt, std::nullopt, ui::Point{100, 700}},
         {},
         rects::make(100, 300, 600, 400)},
        {"near the cursor at the top right corner stays inside",
         configuration(Placement::nearCursor),
         laptop,
         {std::nullopt, std::nullopt, std::nullopt, ui::Point{1400, 890}},
         {},
         rects::make(832, 467, 600, 400)},
        {"near the cursor without a pointer: the usable centre",
         configuration(Placement::nearCursor),
         laptop,
         {},
         {},
         rects::make(720, 38, 600, 400)},
        {"remember last with a point", configuration(Placement::rememberLast), laptop, caretAt(200, 200), ui::Point{100, 700},
         rects::make(100, 300, 600, 400)},
        {"remember last without a point: upper third",
         configuration(Placement::rememberLast),
         laptop,
         {},
         {},
         rects::make(420, 283, 600, 400)},
        {"remember last without a point avoids the caret as upper third",
         configuration(Placement::rememberLast),
         laptop,
         caretAt(700, 600),
         {},
         rects::make(420, 8, 600, 400)},
        {"larger than the inner area: exactly the inner area",
         configuration(Placement::bottomEdge, {2000, 2000}),
         laptop,
         {},
         {},
         rects::make(8, 8, 1424, 859)},
        {"caret under the centred panel: the 0.22 alternative",
         configuration(Placement::centered),
         laptop,
         caretAt(700, 220),
         {},
         rects::make(420, 283, 600, 400)},
        {"only the 0.55 alternative clears the caret",
         configuration(Placement::centered),
         laptop,
         caretAt(700, 650),
         {},
         rects::make(420, 8, 600, 400)},
        {"neither clears the caret: centred stays",
         configuration(Placement::centered),
         laptop,
         caretAt(700, 400),
         {},
         rects::make(420, 238, 600, 400)},
        {"avoidance off: centred stays",
         configuration(Placement::centered, {600, 400}, false),
         laptop,
         caretAt(700, 220),
         {},
         rects::make(420, 238, 600, 400)},
        {"alternatives equally far: 0.22 first",
         configuration(Placement::centered, {300, 230}),
         square,
         {rects::make(500, 500, 2, 10), std::nullopt, std::nullopt, std::nullopt},
         {},
         rects::make(350, 550, 300, 230)},
        {"origin rounds half away from zero, size down",
         configuration(Placement::nearCursor, {640.9, 420.25}),
         below,
         {std::nullopt, std::nullopt, std::nullopt, ui::Point{100.5, 416.75}},
         {},
         rects::make(101, -4, 640, 420)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(PanelFrameCalculator::frame(test.configuration, test.screen, test.hints, test.remembered), test.expected);
    }
}

// Sets only the controls to leave free, so that no caret or pointer influences the placement under
// test.
PanelPlacementHints keeping(ui::Rect controls)
{
    PanelPlacementHints hints;
    hints.keepClear = controls;
    return hints;
}

// A row of buttons across the laptop (x 440 to 1000) at the height given; the centred 600 × 400
// panel spans y 237.5 to 637.5.
ui::Rect buttonsAt(double y, double height = 40)
{
    return rects::make(440, y, 560, height);
}

// A moved panel keeps 8 points from the controls. Buttons at 230 to 270 put it at 278. Buttons at
// 600 to 640 would need 648 + 400 = 1048, beyond the inner top of 867, so it goes below at 600 - 8
// - 400 = 192. For the tall column, right means x 708 and left means 292; from the centred 570 the
// right is nearer, 138 points against 278.
TEST(PanelFrameCalculatorTest, AFloatingPanelMovesToTheNearestPlaceThatLeavesTheControlsFree)
{
    const Case cases[] = {
        {"free already: stays", configuration(Placement::centered), laptop, keeping(buttonsAt(150)), {}, rects::make(420, 238, 600, 400)},
        {"just above the controls",
         configuration(Placement::centered),
         laptop,
         keeping(buttonsAt(230)),
         {},
         rects::make(420, 278, 600, 400)},
        {"no room above: just below",
         configuration(Placement::centered),
         laptop,
         keeping(buttonsAt(600)),
         {},
         rects::make(420, 192, 600, 400)},
        {"no room above or below: beside, on the nearer side",
         configuration(Placement::centered, {300, 400}),
         laptop,
         keeping(rects::make(600, 100, 100, 700)),
         {},
         rects::make(708, 238, 300, 400)},
        {"no place frees them: stays",
         configuration(Placement::centered, {2000, 2000}),
         laptop,
         keeping(buttonsAt(230)),
         {},
         rects::make(8, 8, 1424, 859)},
        {"a remembered place moves too", configuration(Placement::rememberLast), laptop, keeping(buttonsAt(230)), ui::Point{420, 637.5},
         rects::make(420, 278, 600, 400)},
        {"docked edges keep their edge",
         configuration(Placement::bottomEdge),
         laptop,
         keeping(buttonsAt(100)),
         {},
         rects::make(420, 8, 600, 400)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(PanelFrameCalculator::frame(test.configuration, test.screen, test.hints, test.remembered), test.expected);
    }
}

// The answer is an edge, not a frame. The configured edge is given up only if it covers the
// controls and the opposite one does not: buttons at 177 to 217 lie under the bottom panel and
// clear of the top one.
TEST(PanelFrameCalculatorTest, ADockedPanelTakesTheOtherEdgeOnlyWhenThatOneLeavesTheControlsFree)
{
    // The bottom-docked 600 × 400 panel spans y 8 to 408, the top-docked one 467 to 867.
    EXPECT_EQ(PanelFrameCalculator::edgeKeepingClear(configuration(Placement::bottomEdge), laptop, keeping(buttonsAt(177))),
              Placement::topEdge);
    EXPECT_EQ(PanelFrameCalculator::edgeKeepingClear(configuration(Placement::topEdge), laptop, keeping(buttonsAt(177))),
              Placement::topEdge);
    EXPECT_EQ(PanelFrameCalculator::edgeKeepingClear(configuration(Placement::topEdge), laptop, keeping(buttonsAt(600))),
              Placement::bottomEdge);
    // Buttons from 380 to 480 overlap the bottom panel up to 408 and the top panel from 467, so
    // switching would gain nothing.
    EXPECT_EQ(PanelFrameCalculator::edgeKeepingClear(configuration(Placement::bottomEdge), laptop, keeping(buttonsAt(380, 100))),
              Placement::bottomEdge)
        << "both edges cover them: the configured edge stays";
    // A placement that is not docked comes back unchanged, even though these controls overlap the
    // centred panel.
    EXPECT_EQ(PanelFrameCalculator::edgeKeepingClear(configuration(Placement::centered), laptop, keeping(buttonsAt(230))),
              Placement::centered);
}

// In the first case, x -50 rises to the near edge 0 and y 900 falls to 500 - 100 = 400. In the
// second, the width shrinks to 0 but the far edge is still 0 + -20 = -20, and because the far edge
// is applied last, x ends there and not at 0.
TEST(PanelFrameCalculatorTest, ClampLetsTheFarEdgeWinAndTreatsANegativeBoundAsEmpty)
{
    EXPECT_EQ(PanelFrameCalculator::clamp(rects::make(-50, 900, 100, 100), rects::make(0, 0, 500, 500)), rects::make(0, 400, 100, 100));
    EXPECT_EQ(PanelFrameCalculator::clamp(rects::make(10, 10, 100, 100), rects::make(0, 0, -20, 50)), rects::make(-20, 0, 0, 50));
}

} // namespace
} // namespace tavlo
