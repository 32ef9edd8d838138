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
#pragma once

#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace tavlo::ui {

struct ZoomableImageConfiguration {
    std::optional<Image> image;
    // The name assistive technologies announce.
    std::string accessibilityLabel;
};

View ZoomableImage(ZoomableImageConfiguration configuration);

} // namespace tavlo::ui
