// How a path is stroked: the line's width, its caps and joins, the miter limit and an optional
// dash pattern (lengths on and off, in points) started `dashPhase` points into the pattern.
// The defaults are the framework's: width 1, butt caps, miter joins, miter limit 10, solid.
#pragma once

#include <vector>

namespace tavlo::ui {

struct StrokeStyle {
    enum class Cap { butt, round, square };
    enum class Join { miter, round, bevel };

    double lineWidth = 1;
    Cap lineCap = Cap::butt;
    Join lineJoin = Join::miter;
    double miterLimit = 10;
    std::vector<double> dash;
    double dashPhase = 0;

    bool operator==(const StrokeStyle&) const = default;
};

} // namespace tavlo::ui
