// What painting keeps from frame to frame: decoded and scaled images, symbol outlines, the
// product glyph at each size, blurred shadows, and the memory of the images layers and clips are
// painted into. Each cache holds the most recent few dozen entries. For the layer's Qt code only;
// one per window or offscreen renderer, main thread only.
#pragma once

#include "Platform/UI/Image.h"
#include "Platform/UI/SymbolCatalog.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSize>

#include <memory>

namespace tavlo::ui {

class PaintCaches {
public:
    PaintCaches();
    ~PaintCaches();
    PaintCaches(const PaintCaches&) = delete;
    PaintCaches& operator=(const PaintCaches&) = delete;

    // The image decoded and smoothly scaled to `pixels`; a null image when its bytes do not decode.
    QImage image(const Image& image, QSize pixels);
    // The glyph's outline with its decoration, in a unit em square (0...1 each way).
    const QPainterPath& symbolOutline(const SymbolGlyph& glyph);
    // The product glyph's coverage at `pixels`, as alpha.
    const QImage& productGlyph(QSize pixels);
    // The alpha of `layer` blurred with a standard deviation of `radius` pixels (three box passes)
    // and painted in `color`, the same size as the layer.
    QImage shadow(const QImage& layer, double radius, const QColor& color);
    // A transparent premultiplied image of `pixels` for painting a frame's layer into. Its memory
    // returns to the caches when the image's last copy is gone, and the next such image reuses it:
    // fresh memory for every layer of every frame costs more than painting the layer.
    QImage scratchImage(QSize pixels);

private:
    struct Storage;
    struct ScratchMemory;
    std::unique_ptr<Storage> storage_;
    std::shared_ptr<ScratchMemory> scratch_;
};

} // namespace tavlo::ui
