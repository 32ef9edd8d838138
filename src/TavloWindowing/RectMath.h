// Rectangle arithmetic of the window system, in global points with y growing upward.
//
// The view layer's rectangles are half open for hit testing; placing windows needs the window
// system's rules instead: containment includes every edge, an intersection that covers nothing is
// the null rectangle (infinite origin), and insets may turn a rectangle inside out into an empty
// one at its centre.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <cmath>
#include <limits>

namespace tavlo::rects {

using ui::Point;
using ui::Rect;
using ui::Size;

inline Rect make(double x, double y, double width, double height)
{
    return {{x, y}, {width, height}};
}

inline Rect null()
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return make(infinity, infinity, 0, 0);
}

inline bool isNull(const Rect& rect)
{
    return std::isinf(rect.origin.x) || std::isinf(rect.origin.y);
}

inline double midX(const Rect& rect)
{
    return rect.minX() + rect.width() / 2;
}
inline double midY(const Rect& rect)
{
    return rect.minY() + rect.height() / 2;
}
inline Point center(const Rect& rect)
{
    return {midX(rect), midY(rect)};
}

// Every edge belongs to the rectangle.
inline bool containsInclusive(const Rect& rect, Point point)
{
    return !isNull(rect) && point.x >= rect.minX() && point.x <= rect.maxX() && point.y >= rect.minY() && point.y <= rect.maxY();
}

// The common part of two rectangles; the null rectangle when they do not overlap (touching
// edges give an empty rectangle that is not null).
inline Rect intersection(const Rect& a, const Rect& b)
{
    if (isNull(a) || isNull(b))
        return null();
    const double minX = std::max(a.minX(), b.minX());
    const double minY = std::max(a.minY(), b.minY());
    const double maxX = std::min(a.maxX(), b.maxX());
    const double maxY = std::min(a.maxY(), b.maxY());
    if (maxX < minX || maxY < minY)
        return null();
    return make(minX, minY, maxX - minX, maxY - minY);
}

inline bool intersects(const Rect& a, const Rect& b)
{
    const Rect common = intersection(a, b);
    return !isNull(common) && common.width() > 0 && common.height() > 0;
}

// Moves every edge inward by `amount` (outward when negative). A rectangle inset past its
// centre becomes an empty one there.
inline Rect insetBy(const Rect& rect, double amount)
{
    if (isNull(rect))
        return rect;
    double width = rect.width() - 2 * amount;
    double height = rect.height() - 2 * amount;
    double x = rect.minX() + amount;
    double y = rect.minY() + amount;
    if (width < 0) {
        x = midX(rect);
        width = 0;
    }
    if (height < 0) {
        y = midY(rect);
        height = 0;
    }
    return make(x, y, width, height);
}

} // namespace tavlo::rects
