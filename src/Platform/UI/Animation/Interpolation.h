// The value a fraction of the way from one value to another, for each kind of value the layer
// animates. Transforms are interpolated entry by entry, which is exact for scales and moves.
#pragma once

#include "Platform/UI/Drawing/AffineTransform.h"
#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Layout/Geometry.h"

namespace tavlo::ui {

inline double interpolate(double from, double to, double fraction)
{
    return from + (to - from) * fraction;
}

inline Point interpolate(Point from, Point to, double fraction)
{
    return {interpolate(from.x, to.x, fraction), interpolate(from.y, to.y, fraction)};
}

inline Size interpolate(Size from, Size to, double fraction)
{
    return {interpolate(from.width, to.width, fraction), interpolate(from.height, to.height, fraction)};
}

inline Rect interpolate(const Rect& from, const Rect& to, double fraction)
{
    return {interpolate(from.origin, to.origin, fraction), interpolate(from.size, to.size, fraction)};
}

inline Color interpolate(const Color& from, const Color& to, double fraction)
{
    return {interpolate(from.red, to.red, fraction), interpolate(from.green, to.green, fraction), interpolate(from.blue, to.blue, fraction),
            interpolate(from.alpha, to.alpha, fraction)};
}

inline AffineTransform interpolate(const AffineTransform& from, const AffineTransform& to, double fraction)
{
    return {interpolate(from.a, to.a, fraction), interpolate(from.b, to.b, fraction),   interpolate(from.c, to.c, fraction),
            interpolate(from.d, to.d, fraction), interpolate(from.tx, to.tx, fraction), interpolate(from.ty, to.ty, fraction)};
}

} // namespace tavlo::ui
