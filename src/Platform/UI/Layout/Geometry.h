// Points, sizes and rectangles of the view layer, in points (doubles), never rounded: only the
// renderer aligns to device pixels, so a half-point hairline on a 2x display keeps its width.
#pragma once

namespace tavlo::ui {

enum class Axis { horizontal, vertical };

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    // The length along an axis, and the size made from lengths along and across an axis.
    double along(Axis axis) const { return axis == Axis::horizontal ? width : height; }
    double across(Axis axis) const { return axis == Axis::horizontal ? height : width; }
    static Size make(Axis axis, double along, double across)
    {
        return axis == Axis::horizontal ? Size{along, across} : Size{across, along};
    }

    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // Half open: the minimum edges belong to the rectangle, the maximum edges to its neighbours.
    bool contains(Point point) const { return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY(); }

    bool operator==(const Rect&) const = default;
};

// Distances from the four edges. Leading and trailing follow the layout direction: in a
// right-to-left layout the leading edge is the right one.
struct EdgeInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;

    bool operator==(const EdgeInsets&) const = default;
};

} // namespace tavlo::ui
