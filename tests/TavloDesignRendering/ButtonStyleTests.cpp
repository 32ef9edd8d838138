// The capsule and icon button styles under real pointer events on a shown view widget. Their
// hover animations run on a stepped clock, moved past their end before the look is read.
#include "UITestSupport/WidgetHarness.h"
#include "TavloDesign/DesignTesting.h"

#include "TavloDesign/TavloCapsuleButtonStyle.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloTheme.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavlo {
namespace {

// Shows a real button in a widget, sends it pointer events, and reads the resulting look from the
// display list and the press count. The well is read through a helper that first runs any hover
// animation to its end, since a colour caught midway would match no token. Pressed looks are built
// straight from the style's body with the pressed flag set, with no pointer involved. Expected
// colours are all resolved against this one light theme.
const TavloTheme light(TavloAppearance::light);

// A button shown 10 points in from the widget's corner, with its look read from what it draws.
class ShownButton {
public:
    // The action captures this object to count presses, so a ShownButton must stay where it was
    // built. The test tag sits inside the padding, so the tagged frame is the button's own without
    // the 10 points around it.
    ShownButton(std::shared_ptr<const ui::ButtonStyle> style, ui::View label, bool enabled = true)
        : harness_(ui::Button([this] { ++presses; }, std::move(label))
                       .buttonStyle(std::move(style))
                       .disabled(!enabled)
                       .testTag("button")
                       .padding(10),
                   {200, 80})
    {
        harness_.widget().tree().setFrameClock(&frames_);
    }

    testing::WidgetHarness& harness() { return harness_; }
    ui::Rect frame() { return harness_.dump().find("button").frame; }
    // The well behind the label once any animation has ended.
    const ui::FillItem well()
    {
        // Settling before the clock moves lets a hover change begin its animation at the old time.
        // The step of 1 then passes its end, and the second settling takes in the final state. The
        // time only grows, so the helper can be called again and again.
        harness_.settle();
        frames_.moveTo(time_ += 1);
        harness_.settle();
        harness_.dump();
        const ui::DisplayList list = harness_.widget().tree().displayList();
        // The fill is returned by value because the list it points into ends with this method. At
        // least one fill must have been drawn, which holds for wells at rest since they are
        // painted with an alpha of 0.
        return *list.all<ui::FillItem>().front();
    }
    // Reads the current drawing without moving the clock. After a pointer move, call the well
    // helper first, or the look may still be in the middle of its animation.
    ui::DisplayList drawn()
    {
        harness_.dump();
        return harness_.widget().tree().displayList();
    }

    int presses = 0;

private:
    // The widget's tree keeps a pointer to this clock. Members are destroyed in reverse order, so
    // declaring the clock before the harness keeps it alive until the harness is gone.
    testing::SteppedFrameClock frames_;
    double time_ = 0;
    testing::WidgetHarness harness_;
};

ui::Color resolved(const TavloColorToken& token)
{
    return token.color(light);
}

TEST(TavloCapsuleButtonStyle, CapsuleShowsOnHoverInsideAFrameAtLeastTwentyFourHigh)
{
    ShownButton button(std::make_shared<TavloCapsuleButtonStyle>(22), ui::Text("Clear"));
    const ui::Rect frame = button.frame();
    EXPECT_EQ(frame.height(), 24);
    EXPECT_EQ(std::get<ui::Color>(button.well().paint).alpha, 0) << "invisible at rest";

    // The point is halfway down the 24-point frame, well inside the capsule.
    button.harness().move({frame.minX() + 10, frame.minY() + 12});
    const ui::FillItem hovered = button.well();
    EXPECT_EQ(hovered.paint, ui::Paint(resolved(TavloColor::surfaceWell())));
    EXPECT_EQ(hovered.path.bounds().minY(), frame.minY() + 1) << "a 22-point capsule centred, 1 point clear above";
    EXPECT_EQ(hovered.path.bounds().height(), 22);
    const ui::DisplayList list = button.drawn();
    // The capsule reaches 6 points past the text on either side, 12 in all.
    EXPECT_NEAR(hovered.path.bounds().width(), list.all<ui::TextItem>().front()->width + 12, 1e-9);

    // The capsule begins 1 point below the frame's top, so 0.5 lies above it but within the frame.
    button.harness().click({frame.minX() + 20, frame.minY() + 0.5});
    EXPECT_EQ(button.presses, 1) << "the strip above the capsule still presses the button";

    ShownButton tall(std::make_shared<TavloCapsuleButtonStyle>(28), ui::Text("Status"));
    // Above the minimum of 24 the frame takes the capsule's own height.
    EXPECT_EQ(tall.frame().height(), 28);
}

TEST(TavloCapsuleButtonStyle, PressedAndDisabledLooks)
{
    const TavloCapsuleButtonStyle style(22);
    const ui::DisplayList pressed = testing::drawnList(style.makeBody({ui::Text("Clear"), true}), {100, 30});
    EXPECT_EQ(pressed.all<ui::FillItem>().front()->paint, ui::Paint(resolved(TavloColor::surfaceWellStrong()))) << "without hover";
    EXPECT_EQ(pressed.all<ui::TextItem>().front()->paint, ui::Paint(resolved(TavloColor::textSecondary())));

    ShownButton disabled(std::make_shared<TavloCapsuleButtonStyle>(22), ui::Text("Clear"), false);
    const ui::Rect frame = disabled.frame();
    disabled.harness().move({frame.minX() + 10, frame.minY() + 12});
    EXPECT_EQ(std::get<ui::Color>(disabled.well().paint).alpha, 0) << "a disabled button never hovers";
    EXPECT_EQ(disabled.drawn().all<ui::TextItem>().front()->paint, ui::Paint(resolved(TavloColor::textTertiary())));
}

TEST(TavloIconButtonStyle, HitCircleGrowsOutwardForSmallButtons)
{
    ShownButton small(std::make_shared<TavloIconButtonStyle>(20), ui::Symbol("xmark", 10));
    const ui::Rect frame = small.frame();
    EXPECT_EQ(frame.size, (ui::Size{24, 24}));
    const ui::Point centre{frame.minX() + 12, frame.minY() + 12};
    // A 28-point circle has a radius of 14, so 13.5 above the centre hits and 14.5 misses. The
    // layout square ends at 12, so the first click already lies outside it.
    small.harness().click({centre.x, centre.y - 13.5});
    EXPECT_EQ(small.presses, 1) << "inside the 28-point hit circle, outside the layout square";
    small.harness().click({centre.x, centre.y - 14.5});
    EXPECT_EQ(small.presses, 1);

    ShownButton large(std::make_shared<TavloIconButtonStyle>(30), ui::Symbol("xmark", 10));
    const ui::Rect square = large.frame();
    EXPECT_EQ(square.size, (ui::Size{30, 30}));
    // From the centre at (15, 15) the point (1, 1) is about 19.8 away, beyond the radius of 15.
    // The click below, at (15, 1), is 14 away and hits.
    large.harness().click({square.minX() + 1, square.minY() + 1});
    EXPECT_EQ(large.presses, 0) << "the corner of its square lies outside its own circle";
    large.harness().click({square.minX() + 15, square.minY() + 1});
    EXPECT_EQ(large.presses, 1);
}

TEST(TavloIconButtonStyle, WellByStateAndDimmedGlyphWhenDisabled)
{
    ShownButton button(std::make_shared<TavloIconButtonStyle>(20), ui::Symbol("xmark", 10));
    const ui::Rect frame = button.frame();
    EXPECT_EQ(std::get<ui::Color>(button.well().paint).alpha, 0);
    button.harness().move({frame.minX() + 12, frame.minY() + 12});
    const ui::FillItem hovered = button.well();
    EXPECT_EQ(hovered.paint, ui::Paint(resolved(TavloColor::surfaceWell())));
    // The well keeps the style's 20 points although the layout square is 24.
    EXPECT_EQ(hovered.path.bounds().width(), 20);
    const ui::DisplayList pressed = testing::drawnList(TavloIconButtonStyle(20).makeBody({ui::Symbol("xmark", 10), true}), {40, 40});
    EXPECT_EQ(pressed.all<ui::FillItem>().front()->paint, ui::Paint(resolved(TavloColor::surfaceWellStrong())));
    EXPECT_EQ(pressed.all<ui::SymbolItem>().front()->paint, ui::Paint(resolved(TavloColor::glyphSecondary())));

    ShownButton disabled(std::make_shared<TavloIconButtonStyle>(20), ui::Symbol("xmark", 10), false);
    const ui::Rect disabledFrame = disabled.frame();
    disabled.harness().move({disabledFrame.minX() + 12, disabledFrame.minY() + 12});
    EXPECT_EQ(std::get<ui::Color>(disabled.well().paint).alpha, 0);
    const ui::DisplayList dimmed = disabled.drawn();
    // The disabled look comes from a layer at reduced opacity, where the capsule changes its text
    // colour instead. The list is checked first because the next line reads its front.
    ASSERT_FALSE(dimmed.all<ui::LayerItem>().empty());
    EXPECT_EQ(dimmed.all<ui::LayerItem>().front()->opacity, 0.4);
}

} // namespace
} // namespace tavlo
