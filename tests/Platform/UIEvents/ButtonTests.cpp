// Buttons: pressed while held down inside their style's body, run once on a release inside, never
// when released outside or disabled; the built-in styles' sizes and fills.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// Draws a 60 × 30 plate tagged with the pressed state, so the dump shows the look.
class TaggingStyle final : public ButtonStyle {
public:
    // The tag is the only thing that differs between the two looks, so a test can read the pressed
    // state from the dump without comparing colours. The fixed frame gives the button a known body
    // whatever the label's text measures.
    View makeBody(const ButtonConfiguration& configuration) const override
    {
        return configuration.label.frame(FixedFrame{60, 30})
            .background(Rectangle().fill(Color{0.9, 0.9, 0.9, 1}))
            .testTag(configuration.isPressed ? "pressed" : "idle");
    }
};

bool showsPressed(WidgetHarness& harness)
{
    // Looking up a tag that is not in the dump throws std::out_of_range, so the exception is the
    // ordinary "not pressed" answer here.
    try {
        harness.dump().find("pressed");
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

TEST(ButtonTest, RunsOnceForAPressAndReleaseInsideAndShowsThePressedLookMeanwhile)
{
    // The points are 60 apart and the plate is 60 wide. Both lie within the 120-wide frame around
    // the button, but only the first is meant to hit: the styled body counts, not the frame.
    const Point inside{30, 15}, outside{90, 15};
    struct Case {
        const char* name;
        bool disabled;
        // The first point is pressed, the last is released and those between are moved to, so at
        // least two are needed.
        std::vector<Point> pressMovesRelease;
        bool pressedAfterPress;
        int actions;
    };
    // In the third case the press shows the look, moving out drops it, moving back restores it,
    // and the release inside runs the action once. The fourth shows that a release inside counts
    // only if the press began there.
    const std::vector<Case> cases{
        {"press and release inside", false, {inside, inside}, true, 1},
        {"released outside", false, {inside, outside, outside}, true, 0},
        {"dragged out and back in", false, {inside, outside, inside, inside}, true, 1},
        {"pressed outside, released inside", false, {outside, inside}, false, 0},
        {"disabled", true, {inside, inside}, false, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        int actions = 0;
        View button = Button([&] { ++actions; }, Text("OK")).buttonStyle(std::make_shared<TaggingStyle>()).disabled(testCase.disabled);
        WidgetHarness harness(button.frame(FixedFrame{120, 30}), {120, 30});
        const auto& points = testCase.pressMovesRelease;
        harness.press(points.front());
        EXPECT_EQ(showsPressed(harness), testCase.pressedAfterPress);
        // With two points the loop does not run. Three points give one move, at index 1, before
        // the release at index 2.
        for (std::size_t index = 1; index + 1 < points.size(); ++index) {
            harness.move(points[index]);
            // The look is expected only while an enabled button that was pressed inside has the
            // pointer inside again; comparing x is enough because both points share y.
            EXPECT_EQ(showsPressed(harness), !testCase.disabled && points[index].x == inside.x && testCase.pressedAfterPress);
        }
        harness.release(points.back());
        EXPECT_EQ(actions, testCase.actions);
        EXPECT_FALSE(showsPressed(harness));
    }
}

TEST(ButtonTest, TheInnermostButtonTakesTheClick)
{
    int inner = 0;
    int outer = 0;
    // The tap handler sits outside the 100 × 40 frame and its background, so the whole area takes
    // taps, while the plain button covers only part of it.
    View view = Button([&] { ++inner; }, Text("Pin"))
                    .buttonStyle(plainButtonStyle())
                    .frame(FixedFrame{100, 40})
                    .background(Rectangle().fill(Color{0.9, 0.9, 0.9, 1}))
                    .onTap([&](int, EventModifiers) { ++outer; });
    WidgetHarness harness(view, {100, 40});
    // The centre hits the button and must not reach the tap handler as well; the corner misses the
    // button and goes to the handler. Each counter therefore ends at 1.
    harness.click({50, 20});
    harness.click({5, 5});
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
}

// Returns the first fill in list order, or nothing if the list has none. std::get throws if that
// fill's paint is not a plain colour.
std::optional<Color> firstFill(const DisplayList& list)
{
    for (const DisplayItem& item : list.items) {
        if (const auto* fill = std::get_if<FillItem>(&item))
            return std::get<Color>(fill->paint);
    }
    return std::nullopt;
}

TEST(ButtonTest, BorderedStylesTakeTheirControlSizesHeightAndProminentOnesTheTint)
{
    // Given to all the cases, so the bordered ones prove that they leave the tint unused and not
    // merely that none was set.
    constexpr Color tint{0.8, 0.2, 0.1, 1};
    struct Case {
        const char* name;
        std::shared_ptr<const ButtonStyle> style;
        ControlSize size;
        double height;
        bool filledWithTint;
    };
    const std::vector<Case> cases{
        {"bordered, small", borderedButtonStyle(), ControlSize::small, 20, false},
        {"bordered, regular", borderedButtonStyle(), ControlSize::regular, 24, false},
        {"prominent, regular", borderedProminentButtonStyle(), ControlSize::regular, 24, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The tag is set on the button, inside the 200 × 40 frame added below, so the height
        // measured is the button's own 20 or 24 and not 40.
        View button = Button("Fix", [] {}).testTag("button").buttonStyle(testCase.style).controlSize(testCase.size).tint(tint);
        WidgetHarness harness(button.frame(FixedFrame{200, 40}), {200, 40});
        EXPECT_EQ(harness.dump().find("button").frame.height(), testCase.height);
        std::optional<Color> fill = firstFill(harness.widget().tree().displayList());
        ASSERT_TRUE(fill);
        // Compares two booleans, so a bordered button filled with the tint fails just as a
        // prominent one without it does.
        EXPECT_EQ(*fill == tint, testCase.filledWithTint);
        harness.press({100, 20});
        std::optional<Color> pressedFill = firstFill(harness.widget().tree().displayList());
        EXPECT_NE(pressedFill, fill) << "pressing changes the fill";
        harness.release({100, 20});
    }
}

} // namespace
} // namespace tavlo::ui
