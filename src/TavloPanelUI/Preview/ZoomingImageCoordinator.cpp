/*
 * Keeps one known magnification and a flag telling whether the user set it. A new image or a new
 * fit request clears the flag and fits; a host change or a finished magnify sets it, after which
 * size changes only record the new area.
 */
#include "TavloPanelUI/Preview/ZoomingImageCoordinator.h"

#include <algorithm>
#include <cmath>

namespace tavlo {

double ZoomingImageCoordinator::fitMagnification(ui::Size visible, ui::Size pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0)
        return 1;
    // An 800 by 600 area and 1600 by 900 pixels give min(0.5, 0.67) = 0.5; for 400 by 300 pixels
    // the 2 is cut to 1.
    const double scale = std::max(std::min(visible.width / pixels.width, visible.height / pixels.height), minimumMagnification);
    return std::min(scale, 1.0);
}

double ZoomingImageCoordinator::clamped(double magnification)
{
    return std::clamp(magnification, minimumMagnification, maximumMagnification);
}

std::optional<double> ZoomingImageCoordinator::show(const void* image, ui::Size pixels)
{
    image_ = image;
    pixels_ = pixels;
    userZoomed_ = false;
    return fit();
}

std::optional<double> ZoomingImageCoordinator::requestFit(int fitRequest)
{
    if (fitRequest == fitRequest_)
        return std::nullopt;
    fitRequest_ = fitRequest;
    userZoomed_ = false;
    return fit();
}

std::optional<double> ZoomingImageCoordinator::frameChanged(ui::Size visible)
{
    visible_ = visible;
    if (userZoomed_)
        return std::nullopt;
    return fit();
}

std::optional<double> ZoomingImageCoordinator::bindingChanged(double binding)
{
    if (std::abs(known_ - binding) <= tolerance)
        return std::nullopt;
    known_ = clamped(binding);
    userZoomed_ = true;
    return known_;
}

void ZoomingImageCoordinator::magnifyEnded(double magnification)
{
    userZoomed_ = true;
    known_ = clamped(magnification);
}

std::optional<double> ZoomingImageCoordinator::fit()
{
    // Image and area may arrive in either order: until both are there nothing is fitted, and the
    // later one triggers the fit.
    if (image_ == nullptr || visible_.width <= 0 || visible_.height <= 0)
        return std::nullopt;
    known_ = fitMagnification(visible_, pixels_);
    return known_;
}

} // namespace tavlo
