// Shapes as views. A shape takes whatever it is offered (10 points on an axis asked for its ideal)
// and draws its outline (ShapeOutline.h) in its frame: filled with the foreground style unless
// told otherwise, filled or stroked in a style of its own, or stroked inside its edge
// (`strokeBorder`: the outline inset by half the line width, so the whole line lies within the
// frame). Styles resolve when the shape is drawn (ShapeStyle.h).
//
//     Text(label).background(Capsule().fill(surface))
//     Circle().trim(0.75, 1).stroke(ink, {.lineWidth = 2, .lineCap = StrokeStyle::Cap::round}).rotationEffect(-std::numbers::pi / 2)
#pragma once

#include "Platform/UI/Drawing/ShapeOutline.h"
#include "Platform/UI/Drawing/ShapeStyle.h"
#include "Platform/UI/Drawing/StrokeStyle.h"
#include "Platform/UI/View.h"

namespace tavlo::ui {

class Shape : public View {
public:
    explicit Shape(ShapeOutline outline);

    const ShapeOutline& outline() const { return outline_; }

    [[nodiscard]] Shape inset(double amount) const;
    [[nodiscard]] Shape trim(double from, double to) const;
    // Only the top `height` points of the frame (infinity: all of it); a clip to it animates the
    // height, reading infinity as a million points.
    [[nodiscard]] Shape topPart(double height) const;

    [[nodiscard]] View fill(ShapeStyle style) const;
    [[nodiscard]] View stroke(ShapeStyle style, StrokeStyle stroke = {}) const;
    [[nodiscard]] View stroke(ShapeStyle style, double lineWidth) const;
    [[nodiscard]] View strokeBorder(ShapeStyle style, StrokeStyle stroke = {}) const;
    [[nodiscard]] View strokeBorder(ShapeStyle style, double lineWidth) const;

private:
    ShapeOutline outline_;
};

Shape Rectangle();
Shape RoundedRectangle(double cornerRadius);
Shape Capsule();
Shape Circle();
// A fixed path, drawn from the top-left corner of the frame.
Shape PathShape(Path path);

} // namespace tavlo::ui
