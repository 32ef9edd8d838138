// The size a parent offers a child before the child says how big it will be.
//
// Each axis is offered separately: no value asks for the child's ideal length, 0 for its minimum,
// infinity for its maximum, and any other length is a real offer the child may take, exceed (when
// it cannot be smaller) or leave partly unused.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <limits>
#include <optional>

namespace tavlo::ui {

struct Proposal {
    std::optional<double> width;
    std::optional<double> height;

    static constexpr double infinity = std::numeric_limits<double>::infinity();

    static Proposal exactly(Size size) { return {size.width, size.height}; }
    static Proposal make(Axis axis, std::optional<double> along, std::optional<double> across)
    {
        return axis == Axis::horizontal ? Proposal{along, across} : Proposal{across, along};
    }
    std::optional<double> along(Axis axis) const { return axis == Axis::horizontal ? width : height; }
    std::optional<double> across(Axis axis) const { return axis == Axis::horizontal ? height : width; }

    // The size of a view that takes whatever it is offered and 10 points on an axis asked for its
    // ideal: shapes and canvases.
    Size takingEverything() const { return {width.value_or(10), height.value_or(10)}; }

    bool operator==(const Proposal&) const = default;
};

} // namespace tavlo::ui
