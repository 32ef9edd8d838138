// A rectangle in global screen points, as the accessibility services report it.
//
// The origin is the top-left corner of the primary screen and y grows downwards. Equality is
// exact, field by field, like the platform rectangles the window context was designed around.
#pragma once

namespace tavlo {

struct ScreenRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool isZero() const { return x == 0 && y == 0 && width == 0 && height == 0; }
    bool operator==(const ScreenRect&) const = default;
};

} // namespace tavlo
