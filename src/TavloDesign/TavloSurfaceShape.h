// The outline surfaces and borders are drawn with: a rounded rectangle with continuous corners of
// `cornerRadius`, or a capsule when there is none, lying `insetAmount` inside the rectangle it is
// drawn in. Insetting keeps the corners concentric: the radius shrinks by the inset and an inset
// beyond the radius gives square corners, never a negative radius. A change of radius or inset is
// never interpolated; the new outline replaces the old one.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Drawing/Shape.h"

#include <optional>

namespace tavlo {

struct TavloSurfaceShape {
    std::optional<double> cornerRadius;
    double insetAmount = 0;

    static TavloSurfaceShape rounded(double cornerRadius) { return TavloSurfaceShape{cornerRadius, 0}; }
    static TavloSurfaceShape capsule() { return TavloSurfaceShape{std::nullopt, 0}; }

    ui::Path path(ui::Rect rect) const;
    // The same shape a further `amount` inside (outside for a negative amount).
    TavloSurfaceShape inset(double amount) const { return TavloSurfaceShape{cornerRadius, insetAmount + amount}; }
    // The shape as a view of the view layer, to fill or stroke.
    ui::Shape shape() const;

    bool operator==(const TavloSurfaceShape&) const = default;
};

} // namespace tavlo
