// The countdown ring's arc as drawn, read at two spots of its circle at 2x.
#include "UITestSupport/Rendering.h"

#include "TavloDesign/TavloCountdownRing.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::PixelNear;

// The ring of 40 points with a 4-point line: its centre line has a radius of 18 points, so 10:30
// lies at (7.3, 7.3) and 1:30 at (32.7, 7.3), pixels (14, 14) and (65, 14) at 2x.
ui::RasterImage ring(double remaining)
{
    return testing::renderView(ui::View(TavloCountdownRing(remaining, 40, 4)), {40, 40}, {.scale = 2, .background = testing::white});
}

TEST(TavloCountdownRing, ArcCoversWhatRemainsCounterClockwiseFromTwelve)
{
    const ui::RasterImage trackOnly = ring(0);
    const ui::PixelColor track = trackOnly.pixel(14, 14);
    ASSERT_TRUE(testing::isInked(track, {255, 255, 255, 255}, 4)) << "the track is drawn";
    EXPECT_THAT(trackOnly.pixel(65, 14), PixelNear(track, 2));

    struct Case {
        double remaining;
        bool arcAtTenThirty;
        bool arcAtOneThirty;
    };
    for (const Case& test : {Case{1, true, true}, Case{1.7, true, true}, Case{0.25, true, false}, Case{-0.5, false, false}}) {
        SCOPED_TRACE(test.remaining);
        const ui::RasterImage image = ring(test.remaining);
        EXPECT_EQ(testing::isInked(image.pixel(14, 14), track, 12), test.arcAtTenThirty);
        EXPECT_EQ(testing::isInked(image.pixel(65, 14), track, 12), test.arcAtOneThirty);
    }
}

} // namespace
} // namespace tavlo
