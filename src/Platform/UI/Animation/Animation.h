// How a change moves from its old value to its new one, as a value: no animation, a cubic Bézier
// timing curve over a duration, or a spring, any of them after a delay. `progress` says how far
// the change has come after a time; the animator (Animator.h) runs them on a frame clock.
//
//     Animation::spring(0.2).delay(0.04) // holds the old value 0.04 s, then springs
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
    // How long the change holds its old value before it starts to move.
    double delaySeconds = 0;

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

    // The same motion, starting `seconds` after the change (a negative delay counts as none).
    [[nodiscard]] Animation delay(double seconds) const
    {
        Animation delayed = *this;
        delayed.delaySeconds = seconds > 0 ? seconds : 0;
        return delayed;
    }

    // The fraction of the change shown `elapsed` seconds after it started: 0 until the delay has
    // passed, 1 from `totalDuration()` on. No animation is never in between: it shows the change
    // at once, whatever its delay.
    double progress(double elapsed) const;
    // How long the change runs, its delay included: the curve's duration, or the time after which
    // a spring stays within 0.001 of its target.
    double totalDuration() const;
    bool isNone() const { return kind == Kind::none || motionDuration() <= 0; }

    bool operator==(const Animation&) const = default;

private:
    // How long the value moves once it has started.
    double motionDuration() const;
};

} // namespace tavlo::ui
