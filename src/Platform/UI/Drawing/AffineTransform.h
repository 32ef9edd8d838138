// An affine map of the plane, as drawing transforms it: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
// Points are in points with y growing downwards, so a positive rotation turns clockwise on screen.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <cmath>

namespace tavlo::ui {

struct AffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static AffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    static AffineTransform rotation(double radians)
    {
        double cosine = std::cos(radians);
        double sine = std::sin(radians);
        return {cosine, sine, -sine, cosine, 0, 0};
    }
    // This transform about `anchor` instead of the origin.
    AffineTransform about(Point anchor) const
    {
        return translation(-anchor.x, -anchor.y).then(*this).then(translation(anchor.x, anchor.y));
    }

    // This transform followed by `next`.
    AffineTransform then(const AffineTransform& next) const
    {
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                tx * next.a + ty * next.c + next.tx,
                tx * next.b + ty * next.d + next.ty};
    }

    Point apply(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    bool isIdentity() const { return *this == AffineTransform{}; }

    bool operator==(const AffineTransform&) const = default;
};

} // namespace tavlo::ui
