// Saturation at 2x: a colour mixed fully to its Rec. 709 luminance, half way, and the missing
// file's grey at 55 % over white, each within one step of the computed value.
#include "UITestSupport/Rendering.h"

#include "Platform/UI/Drawing/Shape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::PixelNear;

TEST(SaturationPixels, MixesTowardsLuminance)
{
    const ui::Color orange{1, 0.5, 0, 1};
    // Luminance 0.2126 · 255 + 0.7152 · 127.5 = 145.4.
    const struct {
        double saturation;
        double opacity;
        ui::PixelColor expected;
    } cases[] = {
        {0, 1, {145, 145, 145, 255}},
        {0.5, 1, {200, 136, 73, 255}},
        {0, 0.55, {195, 195, 195, 255}},
        {1, 1, {255, 128, 0, 255}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.saturation);
        const ui::View square = ui::Rectangle().fill(orange).saturation(test.saturation).opacity(test.opacity);
        const ui::RasterImage image = testing::renderView(square, {20, 20}, {.scale = 2, .background = testing::white});
        EXPECT_THAT(image.pixel(20, 20), PixelNear(test.expected, 1));
    }
}

} // namespace
} // namespace tavlo
