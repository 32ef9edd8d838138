// Path geometry: trimming by length in drawing order, continuous corners that stay inside their
// rectangle and leave the edges without a kink, shape outlines inset concentrically, and which
// points an outline holds.
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Drawing/ShapeOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavlo::ui {
namespace {

void expectNear(Point actual, Point expected, double tolerance = 1e-3)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "y " << actual.y;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "x " << actual.x;
}

Point first(const Path& path)
{
    return path.points().front();
}

Point last(const Path& path)
{
    return path.points().back();
}

TEST(PathTrim, KeepsTheOutlineBetweenFractionsOfItsLengthInDrawingOrder)
{
    Path circle;
    circle.addEllipse({{0, 0}, {20, 20}});
    // A circle starts at 3 o'clock and runs clockwise on screen: its last quarter runs from
    // 12 o'clock back to 3 o'clock, its first from 3 o'clock down to 6 o'clock.
    Path lastQuarter = circle.trimmed(0.75, 1);
    expectNear(first(lastQuarter), {10, 0});
    expectNear(last(lastQuarter), {20, 10});
    Path firstQuarter = circle.trimmed(0, 0.25);
    expectNear(first(firstQuarter), {20, 10});
    expectNear(last(firstQuarter), {10, 20});
    // Halfway along an arc is on the circle, so lengths follow the curve and not its chords.
    Point middle = last(circle.trimmed(0, 0.125));
    EXPECT_NEAR(std::hypot(middle.x - 10, middle.y - 10), 10, 1e-3);
    EXPECT_NEAR(middle.x, 10 + 10 / std::sqrt(2.0), 1e-2);

    EXPECT_EQ(circle.trimmed(0, 1), circle);
    EXPECT_TRUE(circle.trimmed(0.5, 0.5).isEmpty());
    EXPECT_TRUE(circle.trimmed(0.75, 0.25).isEmpty());
    EXPECT_EQ(circle.trimmed(-1, 2), circle);
}

TEST(PathTrim, CountsClosingLinesAndStartsEachSubpathAfresh)
{
    Path squares;
    squares.addRect({{0, 0}, {10, 10}});
    squares.addRect({{20, 0}, {10, 10}});
    // 80 points of outline: 10 to 50 runs from the first square's right edge into the second.
    Path trimmed = squares.trimmed(0.125, 0.625);
    expectNear(first(trimmed), {10, 0});
    expectNear(last(trimmed), {30, 0});
    std::size_t moves = 0;
    for (Path::Verb verb : trimmed.verbs())
        moves += verb == Path::Verb::move ? 1 : 0;
    EXPECT_EQ(moves, 2U);
    // The first square's closing line (back up its left edge) is part of its length.
    expectNear(last(squares.trimmed(0, 0.4375)), {0, 5});
}

// The tangent into and out of every joint between two curves of the outline.
void expectSmoothJoints(const Path& path)
{
    const auto& points = path.points();
    std::size_t index = 0;
    Point previousControl{};
    bool previousWasCubic = false;
    for (Path::Verb verb : path.verbs()) {
        if (verb != Path::Verb::cubic) {
            index += verb == Path::Verb::close ? 0 : 1;
            previousWasCubic = false;
            continue;
        }
        Point start = points[index - 1];
        Point control = points[index];
        if (previousWasCubic) {
            double inX = start.x - previousControl.x, inY = start.y - previousControl.y;
            double outX = control.x - start.x, outY = control.y - start.y;
            EXPECT_NEAR(inX * outY - inY * outX, 0, 1e-9 + 1e-6 * std::hypot(inX, inY) * std::hypot(outX, outY))
                << "kink at " << start.x << ", " << start.y;
        }
        previousControl = points[index + 1];
        previousWasCubic = true;
        index += 3;
    }
}

TEST(ContinuousCorners, StayInTheirRectangleAndEaseOutOfTheEdges)
{
    struct Case {
        Rect rect;
        double radius;
        double reach; // how far along each edge the corner reaches
    };
    for (Case test : {Case{{{0, 0}, {100, 40}}, 10, 16}, Case{{{5, 5}, {36, 36}}, 8, 12.8}, Case{{{0, 0}, {100, 40}}, 15, 20},
                      Case{{{0, 0}, {100, 40}}, 30, 20}, Case{{{0, 0}, {18, 18}}, 5, 8}}) {
        SCOPED_TRACE(test.radius);
        Path path;
        path.addRoundedRect(test.rect, test.radius);
        EXPECT_EQ(path.bounds(), test.rect);
        expectNear(first(path), {test.rect.minX() + test.reach, test.rect.minY()});
        expectSmoothJoints(path);
    }
    // A radius of nothing is a plain rectangle.
    Path square;
    square.addRoundedRect({{0, 0}, {10, 10}}, 0);
    Path plain;
    plain.addRect({{0, 0}, {10, 10}});
    EXPECT_EQ(square, plain);
}

TEST(ShapeOutline, InsetKeepsCornersConcentricAndCapsulesRound)
{
    ShapeOutline rounded{.kind = ShapeOutline::Kind::roundedRectangle, .cornerRadius = 12, .inset = 4};
    Path inner = rounded.path({{0, 0}, {60, 40}});
    EXPECT_EQ(inner.bounds(), (Rect{{4, 4}, {52, 32}}));
    expectNear(first(inner), {4 + 1.6 * 8, 4});

    Rect frame{{0, 0}, {60, 30}};

    // An inset beyond the radius leaves square corners, never a negative radius.
    ShapeOutline deep{.kind = ShapeOutline::Kind::roundedRectangle, .cornerRadius = 12, .inset = 20};
    Path expected;
    expected.addRect({{20, 20}, {20, 0}});
    EXPECT_EQ(deep.path({{0, 0}, {60, 40}}), expected);

    // A capsule inset by any amount is the capsule of the smaller rectangle.
    ShapeOutline capsule{.kind = ShapeOutline::Kind::capsule, .inset = 3};
    Path smaller;
    smaller.addRoundedRect({{3, 3}, {54, 24}}, 12);
    EXPECT_EQ(capsule.path(frame), smaller);

    // A circle is as wide as the shorter side, centred.
    EXPECT_EQ(ShapeOutline{.kind = ShapeOutline::Kind::circle}.path(frame).bounds(), (Rect{{15, 0}, {30, 30}}));
}

} // namespace
} // namespace tavlo::ui

namespace tavlo::ui {
namespace {

TEST(ShapeOutline, ContainsThePointsOfItsFilledOutline)
{
    const Rect square{{0, 0}, {24, 24}};
    struct Case {
        const char* name;
        ShapeOutline outline;
        Point point;
        bool inside;
    };
    const std::vector<Case> cases{
        {"a rectangle's inside", {}, {1, 23}, true},
        {"beside a rectangle", {}, {24.5, 12}, false},
        {"a rounded rectangle's cut corner", {.kind = ShapeOutline::Kind::roundedRectangle, .cornerRadius = 10}, {1, 1}, false},
        {"a rounded rectangle along its edge", {.kind = ShapeOutline::Kind::roundedRectangle, .cornerRadius = 10}, {12, 0.5}, true},
        {"a circle grown by a negative inset, beyond the rectangle",
         {.kind = ShapeOutline::Kind::circle, .inset = -2},
         {12 + 13.5, 12},
         true},
        {"just past that circle", {.kind = ShapeOutline::Kind::circle, .inset = -2}, {12 + 14.5, 12}, false},
        {"past a circle's diagonal edge", {.kind = ShapeOutline::Kind::circle}, {2, 2}, false},
        {"a capsule's flat middle", {.kind = ShapeOutline::Kind::capsule}, {12, 1}, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.outline.contains(square, testCase.point), testCase.inside);
    }
    Path open;
    open.moveTo({0, 0});
    open.lineTo({10, 0});
    open.lineTo({10, 10});
    EXPECT_TRUE(open.contains({8, 2})) << "an open subpath is filled as if closed";
    EXPECT_FALSE(open.contains({2, 8}));
}

} // namespace
} // namespace tavlo::ui
