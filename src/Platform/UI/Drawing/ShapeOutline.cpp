// Outlines in rectangles.
#include "Platform/UI/Drawing/ShapeOutline.h"

#include <algorithm>

namespace tavlo::ui {

Path ShapeOutline::path(Rect rect) const
{
    // The cut comes before the inset, so the cut edge is inset like the others: a height of 40
    // with 25 visible and an inset of 2 leaves an inner height of 21. A negative visible height
    // counts as 0.
    rect.size.height = std::min(rect.height(), std::max(0.0, visibleHeight));
    // Each size stops at 0 once the inset passes half a side, so no negative width or height
    // reaches the path calls below. A negative inset enlarges the rectangle instead.
    Rect inner{{rect.minX() + inset, rect.minY() + inset},
               {std::max(0.0, rect.width() - 2 * inset), std::max(0.0, rect.height() - 2 * inset)}};
    Path outline;
    switch (kind) {
    case Kind::rectangle:
        outline.addRect(inner);
        break;
    case Kind::roundedRectangle:
        outline.addRoundedRect(inner, std::max(0.0, cornerRadius - inset));
        break;
    case Kind::capsule:
        outline.addRoundedRect(inner, std::min(inner.width(), inner.height()) / 2);
        break;
    case Kind::circle: {
        double diameter = std::min(inner.width(), inner.height());
        outline.addEllipse(
            {{inner.minX() + (inner.width() - diameter) / 2, inner.minY() + (inner.height() - diameter) / 2}, {diameter, diameter}});
        break;
    }
    case Kind::path:
        // Only the rectangle's origin is used here; its size does not scale the path.
        outline = fixedPath.transformed(AffineTransform::translation(rect.minX(), rect.minY()));
        break;
    }
    return outline.trimmed(trimFrom, trimTo);
}

bool ShapeOutline::contains(Rect rect, Point point) const
{
    // Every outline but a fixed path stays within the rectangle, grown by a negative inset: most
    // points the pointer visits are answered without building the path.
    if (kind != Kind::path) {
        // An inset of -3 grows the tested area by 3 on each side; a positive one gives 0. The
        // visible height is left out, which only lets more points through to the exact test on the
        // path.
        double grow = std::max(0.0, -inset);
        Rect reach{{rect.minX() - grow, rect.minY() - grow}, {rect.width() + 2 * grow, rect.height() + 2 * grow}};
        if (!reach.contains(point))
            return false;
    }
    return path(rect).contains(point);
}

std::string_view ShapeOutline::name() const
{
    switch (kind) {
    case Kind::rectangle:
        return "Rectangle";
    case Kind::roundedRectangle:
        return "RoundedRectangle";
    case Kind::capsule:
        return "Capsule";
    case Kind::circle:
        return "Circle";
    case Kind::path:
        return "Path";
    }
    return "Shape";
}

} // namespace tavlo::ui
