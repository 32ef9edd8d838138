// Timing curves solve the Bézier's x for the time fraction (Newton steps, falling back to
// bisection where the slope is too flat to trust) and read y there. Springs are critically damped
// whatever damping they name: x(t) = 1 − (1 + ωt)·e^(−ωt) with ω = 2π ÷ response, which never
// overshoots.
#include "Platform/UI/Animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavlo::ui {
namespace {

constexpr double settledWithin = 0.001;

// One coordinate of a cubic Bézier from 0 to 1 with control values c1 and c2, at parameter s.
double bezier(double c1, double c2, double s)
{
    double inverse = 1 - s;
    return 3 * inverse * inverse * s * c1 + 3 * inverse * s * s * c2 + s * s * s;
}

double bezierSlope(double c1, double c2, double s)
{
    double inverse = 1 - s;
    return 3 * inverse * inverse * c1 + 6 * inverse * s * (c2 - c1) + 3 * s * s * (1 - c2);
}

// The parameter at which the curve's x is `x` (x in [0, 1]; x1 and x2 in [0, 1] keep x monotonic).
double parameterForX(const Animation& curve, double x)
{
    constexpr double tolerance = 1e-7;
    double s = x;
    for (int step = 0; step < 8; ++step) {
        double error = bezier(curve.x1, curve.x2, s) - x;
        if (std::abs(error) < tolerance)
            return s;
        double slope = bezierSlope(curve.x1, curve.x2, s);
        if (std::abs(slope) < 1e-6)
            break;
        s -= error / slope;
        if (s < 0 || s > 1)
            break;
    }
    double low = 0;
    double high = 1;
    s = x;
    for (int step = 0; step < 64; ++step) {
        double value = bezier(curve.x1, curve.x2, s);
        if (std::abs(value - x) < tolerance)
            break;
        (value < x ? low : high) = s;
        s = (low + high) / 2;
    }
    return s;
}

double springOmega(const Animation& spring)
{
    return 2 * std::numbers::pi / spring.response;
}

double springPosition(double omega, double elapsed)
{
    double phase = omega * elapsed;
    return 1 - (1 + phase) * std::exp(-phase);
}

} // namespace

double Animation::progress(double elapsed) const
{
    if (isNone() || elapsed >= totalDuration())
        return 1;
    elapsed -= delaySeconds;
    if (elapsed <= 0)
        return 0;
    if (kind == Kind::spring)
        return springPosition(springOmega(*this), elapsed);
    return bezier(y1, y2, parameterForX(*this, elapsed / duration));
}

double Animation::totalDuration() const
{
    return isNone() ? 0 : delaySeconds + motionDuration();
}

double Animation::motionDuration() const
{
    switch (kind) {
    case Kind::none:
        return 0;
    case Kind::timingCurve:
        return std::max(duration, 0.0);
    case Kind::spring: {
        if (response <= 0)
            return 0;
        // 1 − x falls monotonically, so the first time it is within the bound it stays there.
        double omega = springOmega(*this);
        double low = 0;
        double high = response;
        while (1 - springPosition(omega, high) >= settledWithin)
            high *= 2;
        for (int step = 0; step < 50; ++step) {
            double middle = (low + high) / 2;
            (1 - springPosition(omega, middle) >= settledWithin ? low : high) = middle;
        }
        return high;
    }
    }
    return 0;
}

} // namespace tavlo::ui
