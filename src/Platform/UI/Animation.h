// How a change moves from its old value to its new one, as a value: no animation, a cubic Bézier
// timing curve over a duration, or a spring. The animator runs them; here they are only compared
// and passed around.
#pragma once

namespace tavlo::ui {

struct Animation {
    enum class Kind { none, timingCurve, spring };

    Kind kind = Kind::none;
    // Timing curve: the control points (x1, y1) and (x2, y2) of a curve from (0, 0) to (1, 1).
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double duration = 0;
    // Spring: the time one oscillation would take, and the damping (1 settles without overshoot).
    double response = 0;
    double dampingFraction = 1;
    double blendDuration = 0;

    static Animation none() { return {}; }
    static Animation timingCurve(double x1, double y1, double x2, double y2, double duration)
    {
        return Animation{Kind::timingCurve, x1, y1, x2, y2, duration};
    }
    static Animation spring(double response, double dampingFraction = 1, double blendDuration = 0)
    {
        Animation animation;
        animation.kind = Kind::spring;
        animation.response = response;
        animation.dampingFraction = dampingFraction;
        animation.blendDuration = blendDuration;
        return animation;
    }

    bool operator==(const Animation&) const = default;
};

} // namespace tavlo::ui
