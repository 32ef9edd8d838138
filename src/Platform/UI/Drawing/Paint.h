// A shape style resolved for one drawing: a plain colour or a gradient placed in root coordinates.
// The display list holds paints, so what it shows no longer depends on any environment.
#pragma once

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Gradient.h"

#include <variant>
#include <vector>

namespace tavlo::ui {

struct LinearPaint {
    std::vector<GradientStop> stops;
    Point start;
    Point end;

    bool operator==(const LinearPaint&) const = default;
};

// Clockwise on screen from `startAngle` (radians from 3 o'clock) through one turn around `center`.
struct AngularPaint {
    std::vector<GradientStop> stops;
    Point center;
    double startAngle = 0;

    bool operator==(const AngularPaint&) const = default;
};

using Paint = std::variant<Color, LinearPaint, AngularPaint>;

} // namespace tavlo::ui
