// Quadratic curves and tangent arcs: a quadratic becomes the cubic that traces it exactly, and a
// tangent arc leaves the first line and meets the second where a circle of its radius touches
// both, turning the short way round, or falls back to a line where no arc fits.
#include "Platform/UI/Drawing/PathCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tavlo::ui {
namespace {

void expectCurvePoint(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << "y " << actual.y;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << "x " << actual.x;
}

Point cubicAt(Point p0, Point p1, Point p2, Point p3, double t)
{
    const double u = 1 - t;
    return {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
            u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
}

TEST(PathCurves, AQuadraticCurveIsTracedExactlyByItsCubic)
{
    Path path;
    path.moveTo({0, 0});
    addQuadCurve(path, {10, 20}, {20, 0});
    ASSERT_EQ(path.verbs(), (std::vector<Path::Verb>{Path::Verb::move, Path::Verb::cubic}));
    const auto& points = path.points();
    for (double t : {0.0, 0.25, 0.5, 0.8, 1.0}) {
        const double u = 1 - t;
        const Point quadratic{2 * u * t * 10 + t * t * 20, 2 * u * t * 20};
        expectCurvePoint(cubicAt(points[0], points[1], points[2], points[3], t), quadratic);
    }
}

TEST(PathCurves, ATangentArcTouchesBothLinesOnItsCircle)
{
    struct Case {
        Point start, corner, towards;
        double radius;
        Point touchesFirst, touchesSecond, centre;
    };
    // A right angle turning right, one turning left, and an acute corner (60 degrees) where the
    // arc touches each line radius / tan(30°) from the corner.
    const double reach = 5 / std::tan(std::numbers::pi / 6);
    for (const Case& c :
         {Case{{0, 0}, {20, 0}, {20, 20}, 5, {15, 0}, {20, 5}, {15, 5}}, Case{{0, 20}, {20, 20}, {20, 0}, 5, {15, 20}, {20, 15}, {15, 15}},
          Case{{0, 0},
               {40, 0},
               {40 - 20, 20 * std::sqrt(3.0)},
               5,
               {40 - reach, 0},
               {40 - reach / 2, reach * std::sqrt(3.0) / 2},
               {40 - reach, 5}}}) {
        Path path;
        path.moveTo(c.start);
        addTangentArc(path, c.corner, c.towards, c.radius);
        ASSERT_GE(path.verbs().size(), 3u);
        EXPECT_EQ(path.verbs()[1], Path::Verb::line);
        const auto& points = path.points();
        expectCurvePoint(points[1], c.touchesFirst);
        expectCurvePoint(points.back(), c.touchesSecond);
        // Every cubic point on the curve (not the controls) lies on the circle.
        for (std::size_t index = 2; index + 2 < points.size(); index += 3) {
            const Point on = cubicAt(points[index - 1], points[index], points[index + 1], points[index + 2], 0.5);
            EXPECT_NEAR(std::hypot(on.x - c.centre.x, on.y - c.centre.y), c.radius, 1e-3);
        }
    }
}

TEST(PathCurves, ATangentArcWithoutRoomIsALineToTheCorner)
{
    for (const Point towards : {Point{40, 0}, Point{-10, 0}}) {
        Path path;
        path.moveTo({0, 0});
        addTangentArc(path, {20, 0}, towards, 5);
        EXPECT_EQ(path.verbs(), (std::vector<Path::Verb>{Path::Verb::move, Path::Verb::line}));
        expectCurvePoint(path.points().back(), {20, 0});
    }
    Path zeroRadius;
    zeroRadius.moveTo({0, 0});
    addTangentArc(zeroRadius, {20, 0}, {20, 20}, 0);
    expectCurvePoint(zeroRadius.points().back(), {20, 0});
}

} // namespace
} // namespace tavlo::ui
