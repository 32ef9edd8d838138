// Each corner is built in its own frame, with the corner at the origin, the edge it comes from
// along the negative x axis and the edge it leaves along the positive y axis; the frame's axes are
// then the two edge directions in the rectangle.
//
// The easing cubic starts on the edge with its first two control points on the edge line, so its
// curvature starts at zero, and ends on the arc with its last control on the arc's tangent, at the
// distance from the end that gives it the arc's curvature 1 / radius there.
#include "Platform/UI/Drawing/ContinuousCorners.h"

#include "Platform/UI/Drawing/Path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace tavlo::ui {
namespace {

// Below this the corner is a plain quarter circle.
constexpr double negligibleSmoothing = 1e-6;

struct CornerFrame {
    Point corner;
    Point incoming;
    Point outgoing;

    Point map(Point local) const
    {
        return {corner.x + local.x * incoming.x + local.y * outgoing.x, corner.y + local.x * incoming.y + local.y * outgoing.y};
    }
};

// The corner's outline in local coordinates: from (-reach, 0) to (0, reach), as cubics.
struct CornerCurves {
    double reach = 0;
    std::vector<std::array<Point, 3>> cubics;
};

// A point on the corner's circle, `angle` from straight up towards the outgoing edge.
Point onCircle(double radius, double angle)
{
    return {-radius + radius * std::sin(angle), radius - radius * std::cos(angle)};
}

// The circle's direction of travel at `angle`.
Point tangent(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

// The mirror image across the corner's diagonal, which swaps the two edges.
Point mirrored(Point point)
{
    return {-point.y, -point.x};
}

CornerCurves cornerCurves(double radius, double smoothing)
{
    constexpr double quarter = std::numbers::pi / 2;
    CornerCurves curves;
    curves.reach = (1 + smoothing) * radius;
    double sweep = quarter * (1 - smoothing);
    double arcStart = quarter / 2 - sweep / 2;
    double arcEnd = quarter / 2 + sweep / 2;
    Point arcFrom = onCircle(radius, arcStart);
    Point arcTo = onCircle(radius, arcEnd);

    std::array<Point, 3> easeIn{};
    if (smoothing > negligibleSmoothing) {
        double toEdge = arcFrom.y / std::sin(arcStart);
        Point onEdge{arcFrom.x - toEdge * std::cos(arcStart), 0};
        double handle = 1.5 * toEdge * toEdge / (radius * std::sin(arcStart));
        Point control{onEdge.x - std::min(handle, onEdge.x + curves.reach), 0};
        easeIn = {control, onEdge, arcFrom};
        curves.cubics.push_back(easeIn);
    }
    double arcHandle = 4.0 / 3.0 * std::tan(sweep / 4) * radius;
    Point startTangent = tangent(arcStart);
    Point endTangent = tangent(arcEnd);
    curves.cubics.push_back({Point{arcFrom.x + arcHandle * startTangent.x, arcFrom.y + arcHandle * startTangent.y},
                             Point{arcTo.x - arcHandle * endTangent.x, arcTo.y - arcHandle * endTangent.y}, arcTo});
    if (smoothing > negligibleSmoothing)
        curves.cubics.push_back({mirrored(easeIn[1]), mirrored(easeIn[0]), Point{0, curves.reach}});
    return curves;
}

void appendCorner(Path& path, const CornerFrame& frame, const CornerCurves& curves)
{
    path.lineTo(frame.map({-curves.reach, 0}));
    for (const auto& cubic : curves.cubics)
        path.cubicTo(frame.map(cubic[0]), frame.map(cubic[1]), frame.map(cubic[2]));
}

} // namespace

void appendContinuousRoundedRect(Path& path, Rect rect, double radius)
{
    double half = std::min(rect.width(), rect.height()) / 2;
    double effectiveRadius = std::min(radius, half);
    if (!(effectiveRadius > 0)) {
        path.addRect(rect);
        return;
    }
    double smoothing = std::clamp(half / effectiveRadius - 1, 0.0, continuousCornerSmoothing);
    CornerCurves curves = cornerCurves(effectiveRadius, smoothing);

    path.moveTo({rect.minX() + curves.reach, rect.minY()});
    appendCorner(path, {{rect.maxX(), rect.minY()}, {1, 0}, {0, 1}}, curves);
    appendCorner(path, {{rect.maxX(), rect.maxY()}, {0, 1}, {-1, 0}}, curves);
    appendCorner(path, {{rect.minX(), rect.maxY()}, {-1, 0}, {0, -1}}, curves);
    appendCorner(path, {{rect.minX(), rect.minY()}, {0, -1}, {1, 0}}, curves);
    path.closeSubpath();
}

} // namespace tavlo::ui
