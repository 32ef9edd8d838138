// What a zoomable image does with its magnification, apart from drawing: it fits a new image to
// the visible area (never enlarging it past one pixel per point, never below the 0.05 floor), fits
// again on request and whenever the visible area changes size until the user zooms, follows its
// host's magnification (a change within 0.001 of the known one is an echo and does nothing), and
// hears the end of a live magnify (a pinch, or a burst of Ctrl+wheel steps).
//
// Each operation that changes the magnification returns it: the view applies it and reports it to
// its host after the evaluation, never during one. Main thread only.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <optional>

namespace tavlo {

class ZoomingImageCoordinator {
public:
    static constexpr double minimumMagnification = 0.05;
    static constexpr double maximumMagnification = 8;
    static constexpr double tolerance = 0.001;

    // The magnification that fits `pixels` into `visible`: at most 1, at least the minimum; 1 for an
    // image without pixels.
    static double fitMagnification(ui::Size visible, ui::Size pixels);
    static double clamped(double magnification);

    explicit ZoomingImageCoordinator(int fitRequest = 0) : fitRequest_(fitRequest) { }

    // A new image (compared by identity): fitted, the user's zoom forgotten.
    std::optional<double> show(const void* image, ui::Size pixels);
    std::optional<double> requestFit(int fitRequest);
    // The visible area's new size: refits unless the user zoomed.
    std::optional<double> frameChanged(ui::Size visible);
    // The host's magnification; applied (and counted as the user's zoom) unless it is an echo.
    std::optional<double> bindingChanged(double binding);
    void magnifyEnded(double magnification);

    const void* image() const { return image_; }
    double magnification() const { return known_; }
    bool userZoomed() const { return userZoomed_; }

private:
    std::optional<double> fit();

    const void* image_ = nullptr;
    ui::Size pixels_;
    ui::Size visible_;
    int fitRequest_;
    bool userZoomed_ = false;
    double known_ = 1;
};

} // namespace tavlo
