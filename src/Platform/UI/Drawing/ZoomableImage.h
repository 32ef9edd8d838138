// An image the user can zoom and pan: a widget hosted in the tree (Hosted.h).
//
// - Fit first: a new image is shown whole, centred, as large as the view allows.
// - Zoom: Ctrl+wheel and a pinch (a touchpad's native zoom gesture) zoom about the pointer, the
//   picture's point under it staying put, from the fitted size up to eight times the image's own
//   pixels (or the fit, when that is larger).
// - Pan: the wheel and a drag with the left button move a zoomed picture, never past its edges; a
//   picture smaller than the view stays centred on that axis. The wheel over a fitted picture is
//   left to the views around it.
// - No image draws nothing.
// - Bound zoom: a host that owns the magnification (an image zoom well) gives it; the picture then
//   shows at exactly that scale (0.05 to 8 points per pixel), a change keeping the middle of the
//   view in place, and never fits by itself: the host hears the view's size and the magnification
//   a pinch or a Ctrl+wheel step reached, and decides.
// - Live Text: words and codes found in the picture lie over it and follow its zoom
//   (ImageTextOverlay.h). A drag from a word selects words and Ctrl+C copies them, a click on a
//   code copies its payload, both through the environment's `copyText`; nothing found is opened.
//   Inert text takes no press (a drag pans as ever) and outlines no code.
#pragma once

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/ImageTextOverlay.h"
#include "Platform/UI/View.h"

#include <functional>
#include <optional>
#include <string>

namespace tavlo::ui {

struct ZoomableImageConfiguration {
    std::optional<Image> image;
    // The name assistive technologies announce.
    std::string accessibilityLabel;
    // Bound zoom: the magnification to show; none: the picture fits and zooms by itself.
    std::optional<double> magnification = std::nullopt;
    // Bound zoom: the end of a live magnify (a pinch, a Ctrl+wheel step), with the magnification
    // reached; and every change of the view's size.
    std::function<void(double)> onMagnifyEnded = nullptr;
    std::function<void(Size)> onFrameChanged = nullptr;
    // Live Text, in the picture's pixels.
    ImageText text = {};
    bool textInteractive = true;
};

View ZoomableImage(ZoomableImageConfiguration configuration);

} // namespace tavlo::ui
