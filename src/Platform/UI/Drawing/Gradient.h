// Gradients as shape styles. Their geometry is relative to the rectangle they paint (unit points:
// 0 at the left or top edge, 1 at the right or bottom), so one gradient fits any shape; drawing
// makes it absolute (Paint.h).
//
// An angular gradient runs clockwise on screen from `startAngle` (radians, 0 at 3 o'clock) through
// one full turn, its stops at fractions of the turn.
#pragma once

#include "Platform/UI/Drawing/Color.h"

#include <vector>

namespace tavlo::ui {

struct GradientStop {
    Color color;
    // 0...1 along the gradient.
    double location = 0;

    bool operator==(const GradientStop&) const = default;
};

// Stops spread evenly from 0 to 1, in order.
std::vector<GradientStop> evenlySpaced(const std::vector<Color>& colors);

struct UnitPoint {
    double x = 0.5;
    double y = 0.5;

    static constexpr UnitPoint center() { return {0.5, 0.5}; }
    static constexpr UnitPoint topLeading() { return {0, 0}; }
    static constexpr UnitPoint bottomTrailing() { return {1, 1}; }
    static constexpr UnitPoint top() { return {0.5, 0}; }
    static constexpr UnitPoint bottom() { return {0.5, 1}; }
    static constexpr UnitPoint leading() { return {0, 0.5}; }
    static constexpr UnitPoint trailing() { return {1, 0.5}; }

    bool operator==(const UnitPoint&) const = default;
};

struct LinearGradient {
    std::vector<GradientStop> stops;
    UnitPoint startPoint = UnitPoint::top();
    UnitPoint endPoint = UnitPoint::bottom();

    bool operator==(const LinearGradient&) const = default;
};

struct AngularGradient {
    std::vector<GradientStop> stops;
    UnitPoint center = UnitPoint::center();
    double startAngle = 0;

    bool operator==(const AngularGradient&) const = default;
};

} // namespace tavlo::ui
