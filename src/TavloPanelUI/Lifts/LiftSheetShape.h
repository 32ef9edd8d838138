// The outline of a sheet floating over the shelf: a body with rounded corners that leaves a band
// of 7 points free along the edge facing the shelf, and, when `notchX` is set, a notch in that
// band pointing at the sheet's card: 16 points wide at its base, reaching the band's outer edge,
// with its base corners rounded over 3 points either side (so it meets the edge 11 points either
// side of its centre) and its tip over 2. `notchX` counts from the left of the rectangle drawn
// in; the surface that draws the shape mirrors it in right-to-left layouts, so there it counts
// from the right, as the leading-based positions of the shelf do.
//
// The path runs clockwise on screen (y downwards) from the top edge's start after the top-left
// corner. Without a notch the corners are continuous; with one they are circular arcs. The
// radius never exceeds half the body's width or height and never falls below 0 as the inset
// grows. Insetting shrinks the body on all sides and lowers the notch's tip by the same amount;
// it never moves the notch sideways. A change of any field replaces the outline, uninterpolated.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Path.h"

#include <optional>

namespace tavlo {

struct LiftSheetShape {
    static constexpr double bandHeight = 7;
    static constexpr double notchHalfBase = 8;
    static constexpr double baseRounding = 3;
    static constexpr double tipRounding = 2;

    double cornerRadius = 0;
    std::optional<double> notchX;
    bool notchAtBottom = false;
    double insetAmount = 0;

    ui::Path path(ui::Rect rect) const;
    LiftSheetShape inset(double amount) const;
    // The same outline without its notch.
    LiftSheetShape body() const;

    // The notch's outline from the edge point 11 points before its centre to the one 11 after
    // (in x), continuing a path whose current point lies on the edge `edgeY`. `leftToRight` walks
    // it from the left base to the right one, else from the right to the left.
    static void addNotchOutline(ui::Path& path, double centreX, double edgeY, double tipY, bool leftToRight);

    bool operator==(const LiftSheetShape&) const = default;
};

} // namespace tavlo
