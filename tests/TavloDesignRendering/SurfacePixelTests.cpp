// Surfaces in device pixels at 2x, and their lines letting the pointer through to the content.
#include "UITestSupport/Rendering.h"
#include "UITestSupport/WidgetHarness.h"

#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloSelectionRingModifier.h"

#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::PixelNear;

// Renders card surfaces over a mid grey and compares single pixels of the outline, the fill and
// the top highlight, then clicks on the lines to see that they take no pointer events. At a scale
// of 2 the card of 60 by 40 points fills an image of 120 by 80 pixels, so row 0 is its top edge
// and row 79 its bottom edge.
const ui::Color ground{0.5, 0.5, 0.5, 1};

ui::View emptyCard(TavloAppearance appearance)
{
    // The content is fully transparent, so what shows is the card's own surface and lines.
    return ui::Rectangle()
        .fill(ui::Color{0, 0, 0, 0})
        .frame(ui::FixedFrame{60, 40})
        .modifier(tavloCardSurface(8, false))
        .modifier(tavloAppearance(appearance));
}

TEST(TavloCardSurfaceModifier, HairlineIsOneDevicePixelAndTheTopHighlightOnlyDark)
{
    const ui::RasterImage light = testing::renderView(emptyCard(TavloAppearance::light), {60, 40}, {.scale = 2, .background = ground});
    const ui::PixelColor lightFill = light.pixel(60, 40);
    EXPECT_TRUE(testing::isInked(light.pixel(60, 0), lightFill, 2)) << "the outline is drawn in the top row";
    EXPECT_THAT(light.pixel(60, 1), PixelNear(lightFill, 1)) << "and only there";
    EXPECT_THAT(light.pixel(60, 0), PixelNear(light.pixel(60, 79), 1)) << "light has no top highlight";

    const ui::RasterImage dark = testing::renderView(emptyCard(TavloAppearance::dark), {60, 40}, {.scale = 2, .background = ground});
    EXPECT_TRUE(testing::isInked(dark.pixel(60, 0), dark.pixel(60, 79), 2)) << "the top edge carries the highlight";
    EXPECT_THAT(dark.pixel(60, 1), PixelNear(dark.pixel(60, 40), 1));
    // Halfway down the left edge the line looks like the bottom one, so the highlight does not run
    // on around the sides.
    EXPECT_THAT(dark.pixel(0, 40), PixelNear(dark.pixel(60, 79), 1)) << "the highlight stops at the corner radius";

    const ui::RasterImage contrastDark =
        testing::renderView(emptyCard(TavloAppearance::increasedContrastDark), {60, 40}, {.scale = 2, .background = ground});
    EXPECT_THAT(contrastDark.pixel(60, 0), PixelNear(contrastDark.pixel(60, 79), 1)) << "no highlight under increased contrast";
}

TEST(TavloSurfaceLines, LetThePointerThroughToTheContent)
{
    int taps = 0;
    const ui::View content =
        ui::Rectangle().fill(ui::Color{0.9, 0.9, 0.9, 1}).frame(ui::FixedFrame{80, 40}).onTap([&](int, ui::EventModifiers) { ++taps; });
    const ui::View card = content.modifier(tavloCardSurface(8, false)).modifier(tavloSelectionRing(TavloSelectionState::selected, 8));
    // The padding puts the card's left edge at x = 10.
    testing::WidgetHarness harness(card.padding(10), {100, 60});
    // At 10.2 the click falls on the outline yet reaches the content, raising the count to 1. At 7
    // it is 3 points outside the card, where the count must stay unchanged.
    harness.click({10.2, 30});
    EXPECT_EQ(taps, 1) << "the card's outline takes no click";
    harness.click({7, 30});
    EXPECT_EQ(taps, 1) << "nor does the ring outside it";
}

} // namespace
} // namespace tavlo
