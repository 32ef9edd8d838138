// The shared measurer and renderer, and scanning images for ink.
#include "UITestSupport/Rendering.h"

#include "UITestSupport/QtTestApplication.h"

#include <algorithm>
#include <cstdlib>

namespace tavlo::testing {

const ui::QtTextMeasurer& testMeasurer()
{
    // The application has to exist before the measurer is built. The measurer is never deleted, so
    // no destructor of it runs during static teardown at exit.
    ensureQtApplication();
    static const ui::QtTextMeasurer* measurer = new ui::QtTextMeasurer();
    return *measurer;
}

ui::OffscreenRenderer& testRenderer()
{
    // Asking for the shared measurer also brings up the Qt application, so callers may start from
    // either function.
    static ui::OffscreenRenderer* renderer = new ui::OffscreenRenderer(testMeasurer());
    return *renderer;
}

ui::RasterImage renderView(ui::View view, ui::Size size, const ui::RenderOptions& options, ui::EnvironmentValues environment)
{
    return testRenderer().render(std::move(view), size, options, std::move(environment));
}

bool isInked(ui::PixelColor pixel, ui::PixelColor background, int threshold)
{
    // The threshold itself is not ink: against white at threshold 24, a channel of 231 is still
    // background and 230 is ink.
    auto differs = [&](int left, int right) { return std::abs(left - right) > threshold; };
    return differs(pixel.red, background.red) || differs(pixel.green, background.green) || differs(pixel.blue, background.blue)
        || differs(pixel.alpha, background.alpha);
}

std::optional<InkBounds> inkBounds(const ui::RasterImage& image, ui::PixelColor background, int threshold)
{
    std::optional<InkBounds> bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isInked(image.pixel(x, y), background, threshold))
                continue;
            if (!bounds) {
                // The first inked pixel sets both corners, so a lone pixel at (5, 7) gives 5, 7,
                // 5, 7 and a width of 1. Starting from zeroed bounds would instead stretch every
                // result to the top left corner.
                bounds = InkBounds{x, y, x, y};
                continue;
            }
            bounds->minX = std::min(bounds->minX, x);
            bounds->minY = std::min(bounds->minY, y);
            bounds->maxX = std::max(bounds->maxX, x);
            bounds->maxY = std::max(bounds->maxY, y);
        }
    }
    return bounds;
}

} // namespace tavlo::testing
