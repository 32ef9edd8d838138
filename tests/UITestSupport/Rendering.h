// Rendering views with the real fonts and painter, and reading the result: the pixels a test
// looks at and how far ink reaches.
//
//     RasterImage image = renderView(Circle().fill(red), {20, 20}, {.scale = 2, .background = white});
//     EXPECT_THAT(image.pixel(20, 20), PixelNear({255, 0, 0, 255}));
#pragma once

#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Drawing/RasterImage.h"
#include "Platform/UI/View.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace tavlo::ui {

inline void PrintTo(const PixelColor& pixel, std::ostream* stream)
{
    *stream << "rgba(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ", " << pixel.alpha << ")";
}

} // namespace tavlo::ui

namespace tavlo::testing {

inline constexpr ui::Color white{1, 1, 1, 1};

// The program's measurer and renderer, made with the Qt application on first use.
const ui::QtTextMeasurer& testMeasurer();
ui::OffscreenRenderer& testRenderer();

ui::RasterImage renderView(ui::View view, ui::Size size, const ui::RenderOptions& options = {.background = white},
                           ui::EnvironmentValues environment = {});

// The smallest rectangle of pixels (device pixels, inclusive bounds) that differ from the
// background by more than `threshold` in any channel; none for a blank image.
struct InkBounds {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;

    int width() const { return maxX - minX + 1; }
};
std::optional<InkBounds> inkBounds(const ui::RasterImage& image, ui::PixelColor background = {255, 255, 255, 255}, int threshold = 24);
bool isInked(ui::PixelColor pixel, ui::PixelColor background = {255, 255, 255, 255}, int threshold = 24);

MATCHER_P2(PixelNear, expected, tolerance, "is within " + std::to_string(tolerance) + " of each channel of the expected pixel")
{
    const ui::PixelColor& actual = arg;
    auto near = [&](int left, int right) { return std::abs(left - right) <= tolerance; };
    return near(actual.red, expected.red) && near(actual.green, expected.green) && near(actual.blue, expected.blue)
        && near(actual.alpha, expected.alpha);
}

} // namespace tavlo::testing
