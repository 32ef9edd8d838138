// Painting into a QImage of the area's size in device pixels.
#include "Platform/UI/Drawing/OffscreenRenderer.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/OneFrameExecutor.h"
#include "Platform/UI/Drawing/PaintCaches.h"
#include "Platform/UI/Drawing/QtPainter.h"
#include "Platform/UI/Drawing/QtRasterImage.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"

#include <QPainter>

#include <cmath>
#include <stdexcept>
#include <string>

namespace tavlo::ui {

OffscreenRenderer::OffscreenRenderer(const QtTextMeasurer& measurer) : measurer_(measurer), caches_(std::make_unique<PaintCaches>())
{
}

OffscreenRenderer::~OffscreenRenderer() = default;

RasterImage OffscreenRenderer::render(const DisplayList& list, Rect area, const RenderOptions& options)
{
    int width = static_cast<int>(std::ceil(area.width() * options.scale - 1e-9));
    int height = static_cast<int>(std::ceil(area.height() * options.scale - 1e-9));
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw std::runtime_error("An image of " + std::to_string(width) + " × " + std::to_string(height) + " pixels is too large to draw");
    auto dotsPerMeter = static_cast<int>(std::lround(options.dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    const Color& background = options.background;
    image.fill(QColor::fromRgbF(static_cast<float>(background.red), static_cast<float>(background.green),
                                static_cast<float>(background.blue), static_cast<float>(background.alpha)));
    QPainter painter(&image);
    painter.setWorldTransform(QTransform::fromTranslate(-area.minX(), -area.minY()) * QTransform::fromScale(options.scale, options.scale));
    QtPainter(measurer_, *caches_).paint(painter, list, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    return rasterImage(std::move(image));
}

RasterImage OffscreenRenderer::render(View view, Size size, const RenderOptions& options, EnvironmentValues environment)
{
    ManualExecutor& executor = oneFrameExecutor();
    RasterImage image;
    {
        ViewTree tree(std::move(view), executor, measurer_, environment.with(env::displayScale, options.scale));
        tree.layout(Proposal::exactly(size));
        image = render(tree.displayList(), Rect{{0, 0}, size}, options);
    }
    // One frame is drawn, so tasks the views started (a thumbnail's load) never get to run: they
    // are cancelled with the tree, and their queued starts run here; work they await elsewhere
    // comes back to the frames' executor, which the next frame runs.
    executor.runUntilIdle();
    return image;
}

} // namespace tavlo::ui
