// The fading edge at 2x, at single pixels of a black square on white: shown fully above the band,
// half through it, gone at the edge; at the trailing end for every edge but the bottom, mirrored
// right to left; and inactive, pixel for pixel the content.
#include "UITestSupport/Rendering.h"

#include "TavloPreviews/FadingEdge.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace tavlo {
namespace {

using testing::PixelNear;
using ui::PixelColor;

constexpr PixelColor black{0, 0, 0, 255};
constexpr PixelColor white{255, 255, 255, 255};
constexpr PixelColor halfway{128, 128, 128, 255};

// A 40-point black square faded over 16 points, at 2x on white.
ui::RasterImage fadedSquare(FadingEdge fade, ui::LayoutDirection direction = ui::LayoutDirection::leftToRight)
{
    const ui::View square = ui::Rectangle().fill(ui::Color{0, 0, 0, 1}).modifier(fade).environment(ui::env::layoutDirection, direction);
    return testing::renderView(square, {40, 40}, {.scale = 2, .background = testing::white});
}

TEST(FadingEdgePixels, TheBandFadesToNothingAtItsEdge)
{
    // Device pixels along the fading axis: 47 lies above the band (which starts at 24 points), 63
    // and 64 straddle its middle (32 points), 79 is the last pixel row or column.
    const struct {
        std::string name;
        ui::Edge edge;
        ui::LayoutDirection direction;
        bool vertical;
        bool mirrored;
    } cases[] = {
        {"bottom", ui::Edge::bottom, ui::LayoutDirection::leftToRight, true, false},
        {"trailing", ui::Edge::trailing, ui::LayoutDirection::leftToRight, false, false},
        {"top fades the trailing end", ui::Edge::top, ui::LayoutDirection::leftToRight, false, false},
        {"leading fades the trailing end", ui::Edge::leading, ui::LayoutDirection::leftToRight, false, false},
        {"trailing, right to left", ui::Edge::trailing, ui::LayoutDirection::rightToLeft, false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const ui::RasterImage image = fadedSquare({test.edge, 16, true}, test.direction);
        const auto at = [&](int along) {
            const int position = test.mirrored ? 79 - along : along;
            return test.vertical ? image.pixel(40, position) : image.pixel(position, 40);
        };
        EXPECT_THAT(at(10), PixelNear(black, 1));
        EXPECT_THAT(at(47), PixelNear(black, 1));
        EXPECT_THAT(at(64), PixelNear(halfway, 10));
        EXPECT_THAT(at(79), PixelNear(white, 10));
        // The other axis does not fade.
        EXPECT_THAT(test.vertical ? image.pixel(79, 20) : image.pixel(test.mirrored ? 59 : 20, 79), PixelNear(black, 1));
    }
}

TEST(FadingEdgePixels, InactiveLeavesTheContentPixelForPixel)
{
    const ui::RasterImage plain =
        testing::renderView(ui::Rectangle().fill(ui::Color{0, 0, 0, 1}), {40, 40}, {.scale = 2, .background = testing::white});
    const ui::RasterImage inactive = fadedSquare({ui::Edge::bottom, 16, false});
    EXPECT_EQ(inactive.encodePNG(), plain.encodePNG());
}

} // namespace
} // namespace tavlo
