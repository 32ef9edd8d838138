// Drawing into images instead of windows: renders of views for tests and the gallery, goldens,
// and snapshots of a part of a window's tree.
//
// An image shows `area` (points, root coordinates) at `scale` device pixels per point, on a
// background (transparent unless given). Its resolution tag (dots per inch) is only metadata:
// text is laid out on the measurer's own reference device, so it is the same at any resolution.
// Made and used on the main thread, with a QGuiApplication running; the renderer keeps caches of
// images, symbols and shadows between renders.
#pragma once

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/RasterImage.h"
#include "Platform/UI/View.h"

#include <memory>

namespace tavlo::ui {

class PaintCaches;
class QtTextMeasurer;

struct RenderOptions {
    double scale = 1;
    Color background{0, 0, 0, 0};
    double dotsPerInch = 72;
};

class OffscreenRenderer {
public:
    // The measurer must outlive the renderer.
    explicit OffscreenRenderer(const QtTextMeasurer& measurer);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Throws std::runtime_error when the image would be too large to allocate.
    RasterImage render(const DisplayList& list, Rect area, const RenderOptions& options = {});
    // Lays `view` out for exactly `size`, with the display scale of the options in its
    // environment, and renders it whole.
    RasterImage render(View view, Size size, const RenderOptions& options = {}, EnvironmentValues environment = {});

private:
    const QtTextMeasurer& measurer_;
    std::unique_ptr<PaintCaches> caches_;
};

} // namespace tavlo::ui
