// The outline of a shape in whatever rectangle it is given: a rectangle, a rounded rectangle with
// continuous corners, a capsule (corners as round as the shorter side allows), a circle (centred,
// as wide as the shorter side) or a fixed path (in the rectangle's coordinates, from its top-left
// corner). Insetting moves the outline inside the rectangle on every side and keeps rounded
// corners concentric (the radius shrinks by the inset, never below 0); paths are not inset.
// Trimming keeps a part of the outline by length (Path::trimmed), after the inset. A visible height
// keeps only the top of the rectangle, that many points of it (infinity: all), before the inset:
// a clip to it cuts a view to its top part.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Path.h"

#include <limits>
#include <string_view>

namespace tavlo::ui {

struct ShapeOutline {
    enum class Kind { rectangle, roundedRectangle, capsule, circle, path };

    Kind kind = Kind::rectangle;
    double cornerRadius = 0;
    double inset = 0;
    double trimFrom = 0;
    double trimTo = 1;
    double visibleHeight = std::numeric_limits<double>::infinity();
    Path fixedPath;

    Path path(Rect rect) const;
    // Whether the outline laid out in `rect` holds the point (filled, non-zero rule); how shapes,
    // content shapes and clips take the pointer.
    bool contains(Rect rect, Point point) const;
    std::string_view name() const;

    bool operator==(const ShapeOutline&) const = default;
};

} // namespace tavlo::ui
