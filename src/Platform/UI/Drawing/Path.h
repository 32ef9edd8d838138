// An outline of straight lines and cubic curves in points, in one or more subpaths: what shapes,
// clips and canvases hand to the display list. A path is a value; drawing fills it with the
// non-zero rule or strokes it.
//
// Closed figures start where the design's framework starts them and run clockwise on screen
// (y grows downwards): a rectangle at its top-left corner, an ellipse at its rightmost point, a
// rounded rectangle where its top edge leaves the top-left corner. Trimming counts from there.
#pragma once

#include "Platform/UI/Drawing/AffineTransform.h"
#include "Platform/UI/Layout/Geometry.h"

#include <vector>

namespace tavlo::ui {

class Path {
public:
    enum class Verb { move, line, cubic, close };

    void moveTo(Point point);
    void lineTo(Point point);
    void cubicTo(Point control1, Point control2, Point end);
    void closeSubpath();

    void addRect(Rect rect);
    // An ellipse inscribed in `rect`.
    void addEllipse(Rect rect);
    // A rectangle with continuous corners of `radius` (ContinuousCorners.h).
    void addRoundedRect(Rect rect, double radius);

    bool isEmpty() const { return verbs_.empty(); }
    const std::vector<Verb>& verbs() const { return verbs_; }
    // Each verb's points in order: one for move and line, three for cubic, none for close.
    const std::vector<Point>& points() const { return points_; }
    // A rectangle that holds every point, control points included; empty for an empty path.
    Rect bounds() const;

    // Whether the point lies inside the path filled with the non-zero rule (each subpath closed).
    // Curves count by the chords the trimming uses, a small fraction of a point off the curve.
    bool contains(Point point) const;

    [[nodiscard]] Path transformed(const AffineTransform& transform) const;
    // The part of the outline from `from` to `to`, as fractions of its whole length (0...1) in
    // drawing order, subpaths one after another and each closing line counted. Nothing when
    // `to` is not beyond `from`.
    [[nodiscard]] Path trimmed(double from, double to) const;

    bool operator==(const Path&) const = default;

private:
    std::vector<Verb> verbs_;
    std::vector<Point> points_;
};

} // namespace tavlo::ui
