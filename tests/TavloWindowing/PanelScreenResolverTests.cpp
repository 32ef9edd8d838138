// Choosing the panel's screen: containment with shared edges, the nearest screen in gaps, the
// larger share of a straddling window, and every fallback of the choices.
#include "TavloWindowing/PanelScreenResolver.h"
#include "TavloWindowing/RectMath.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Uses one rectangle for both the full and the visible frame, with a top inset of 0, so neither a
// bar nor an inset can influence which screen is chosen.
ScreenGeometry screen(std::string id, double x, double y, double width, double height)
{
    const ui::Rect frame = rects::make(x, y, width, height);
    return {std::move(id), frame, frame, 0};
}

// A primary screen and one to its right; a third above-right of the second leaves a gap, an L.
const std::vector<ScreenGeometry> screens{screen("left", 0, 0, 1000, 800), screen("right", 1000, 0, 1000, 800),
                                          screen("high", 2500, 900, 500, 500)};

// An empty pointer or window frame means there is none to go by. The rows set the two on different
// screens where they can, so that the expected id also shows which of them decided.
struct ScreenChoiceCase {
    const char* name;
    PanelScreenChoice choice;
    std::optional<ui::Point> pointer;
    std::optional<ui::Rect> windowFrame;
    const char* expected;
};

TEST(PanelScreenResolverTest, ChoosesAScreenByEveryRule)
{
    // In the gap, (2400, 1000) is 100 from "high" but 400 across and 200 down from "right". The
    // point (2250, 850) is 250 across and 50 in height from both, so list order decides. The
    // window from x 900 to 1300 has 100 of its width on "left" and 300 on "right"; the one from
    // 900 to 1100 has 100 on each.
    const ScreenChoiceCase cases[] = {
        {"pointer on the shared edge: the earlier screen", PanelScreenChoice::withMouse(), ui::Point{1000, 400}, {}, "left"},
        {"pointer inside the second", PanelScreenChoice::withMouse(), ui::Point{1500, 10}, {}, "right"},
        {"pointer in the gap: the nearest", PanelScreenChoice::withMouse(), ui::Point{2400, 1000}, {}, "high"},
        {"pointer equally far from two: the earlier", PanelScreenChoice::withMouse(), ui::Point{2250, 850}, {}, "right"},
        {"no pointer: the first", PanelScreenChoice::withMouse(), {}, {}, "left"},
        {"window straddling: the larger part", PanelScreenChoice::withKeyWindow(), ui::Point{10, 10}, rects::make(900, 100, 400, 100),
         "right"},
        {"window straddling evenly: the earlier", PanelScreenChoice::withKeyWindow(), ui::Point{2600, 1000},
         rects::make(900, 100, 200, 100), "left"},
        {"window of width 0: the pointer's", PanelScreenChoice::withKeyWindow(), ui::Point{1500, 10}, rects::make(100, 100, 0, 100),
         "right"},
        {"window on no screen: the pointer's", PanelScreenChoice::withKeyWindow(), ui::Point{1500, 10}, rects::make(5000, 5000, 100, 100),
         "right"},
        {"null window frame: the pointer's", PanelScreenChoice::withKeyWindow(), ui::Point{1500, 10}, rects::null(), "right"},
        {"no window and no pointer: the first", PanelScreenChoice::withKeyWindow(), {}, {}, "left"},
        {"a display by id", PanelScreenChoice::display("high"), ui::Point{10, 10}, {}, "high"},
        {"an unplugged display: as the key window", PanelScreenChoice::display("gone"), ui::Point{10, 10}, rects::make(1100, 100, 100, 100),
         "right"},
        {"main ignores pointer and window", PanelScreenChoice::main(), ui::Point{1500, 10}, rects::make(1100, 100, 100, 100), "left"},
    };
    for (const ScreenChoiceCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto chosen = PanelScreenResolver::resolve(test.choice, screens, test.pointer, test.windowFrame);
        // The result is dereferenced next, so an empty one has to end the test here; the remaining
        // rows are then not run.
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->id, test.expected);
    }
}

// With an empty list even the fallback to the first screen has nothing to return, so the result
// must be empty although a pointer and a window are given.
TEST(PanelScreenResolverTest, NoScreensGiveNothingWhateverTheChoice)
{
    for (const PanelScreenChoice& choice :
         {PanelScreenChoice::main(), PanelScreenChoice::withMouse(), PanelScreenChoice::withKeyWindow(), PanelScreenChoice::display("x")})
        EXPECT_FALSE(PanelScreenResolver::resolve(choice, {}, ui::Point{1, 1}, rects::make(0, 0, 10, 10)));
}

TEST(ScreenGeometryTest, UsableFrameEndsBelowTheTopInset)
{
    struct UsableCase {
        const char* name;
        double inset;
        ui::Rect visible;
        ui::Rect expected;
    };
    // The frame's top is at 800 and y grows upward. An inset of 40 puts the limit at 760, below
    // the visible top of 770, which leaves 760 - 50 = 710. An inset of 10 gives 790, so the
    // visible top of 750 decides. An inset of 900 gives -100, below the visible bottom of 50, and
    // the height stops at 0.
    const UsableCase cases[] = {
        {"inset reaches below the visible top", 40, rects::make(0, 50, 1000, 720), rects::make(0, 50, 1000, 710)},
        {"negative inset ignored", -30, rects::make(0, 50, 1000, 720), rects::make(0, 50, 1000, 720)},
        {"visible top lower than the inset decides", 10, rects::make(0, 50, 1000, 700), rects::make(0, 50, 1000, 700)},
        {"height below zero becomes zero", 900, rects::make(0, 50, 1000, 720), rects::make(0, 50, 1000, 0)},
    };
    for (const UsableCase& test : cases) {
        SCOPED_TRACE(test.name);
        const ScreenGeometry geometry{"s", rects::make(0, 0, 1000, 800), test.visible, test.inset};
        EXPECT_EQ(geometry.usableFrame(), test.expected);
    }
}

} // namespace
} // namespace tavlo
