// Shapes that fill whatever they are offered (10 points on an axis asked for its ideal): a
// rectangle, a rectangle with rounded corners, a capsule (corners as round as the shorter side
// allows) and a circle. A shape is a view filled with the foreground colour; `fill` gives it a
// colour of its own, and a filled rectangle is how a plain colour is shown.
//
//     Text(label).background(Capsule().fill(surface))
#pragma once

#include "Platform/UI/Color.h"
#include "Platform/UI/View.h"

namespace tavlo::ui {

class Shape : public View {
public:
    enum class Kind { rectangle, roundedRectangle, capsule, circle };

    Shape(Kind kind, double cornerRadius);

    Kind kind() const { return kind_; }
    // The corner radius of a rounded rectangle; 0 for the other kinds.
    double cornerRadius() const { return cornerRadius_; }

    [[nodiscard]] View fill(Color color) const;

private:
    Kind kind_;
    double cornerRadius_;
};

Shape Rectangle();
Shape RoundedRectangle(double cornerRadius);
Shape Capsule();
Shape Circle();

} // namespace tavlo::ui
