/*
 * Turns quadratic curves and tangent arcs into the lines and cubics a path holds. Both functions
 * ask for the pen's position before they append anything, since that call also starts an empty
 * path. A tangent arc then runs a line to its first touching point and adds cubic pieces about one
 * centre, each going on from the end of the last.
 */
#include "Platform/UI/Drawing/PathCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavlo::ui {
namespace {

Point currentPoint(Path& path)
{
    if (path.isEmpty()) {
        path.moveTo({0, 0});
        return {0, 0};
    }
    if (path.verbs().back() != Path::Verb::close)
        return path.points().back();
    // After a close the pen stands where the subpath began: the point of its last move.
    std::size_t index = 0;
    Point start{};
    for (Path::Verb verb : path.verbs()) {
        if (verb == Path::Verb::move)
            start = path.points()[index];
        // Has to advance by as many points as each verb stores, or later moves would read the
        // wrong point.
        index += verb == Path::Verb::cubic ? 3 : verb == Path::Verb::close ? 0 : 1;
    }
    return start;
}

Point along(Point from, Point to, double fraction)
{
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

// One circular arc of at most a quarter turn as a cubic, from `from` to `to` about `centre`.
void addArcPiece(Path& path, Point centre, double radius, double startAngle, double endAngle)
{
    const double sweep = endAngle - startAngle;
    // For a quarter turn this is about 0.5523 times the radius. A negative sweep makes it
    // negative, which turns both handles round for an arc running the other way.
    const double handle = 4.0 / 3.0 * std::tan(sweep / 4) * radius;
    const Point from{centre.x + radius * std::cos(startAngle), centre.y + radius * std::sin(startAngle)};
    const Point to{centre.x + radius * std::cos(endAngle), centre.y + radius * std::sin(endAngle)};
    path.cubicTo({from.x - handle * std::sin(startAngle), from.y + handle * std::cos(startAngle)},
                 {to.x + handle * std::sin(endAngle), to.y - handle * std::cos(endAngle)}, to);
}

} // namespace

void addQuadCurve(Path& path, Point control, Point end)
{
    const Point start = currentPoint(path);
    // From (0, 0) with control (3, 3) and end (6, 0), the cubic's controls are (2, 2) and (4, 2).
    path.cubicTo(along(start, control, 2.0 / 3.0), along(end, control, 2.0 / 3.0), end);
}

void addTangentArc(Path& path, Point corner, Point towards, double radius)
{
    const Point start = currentPoint(path);
    const double inX = start.x - corner.x, inY = start.y - corner.y;
    const double outX = towards.x - corner.x, outY = towards.y - corner.y;
    const double inLength = std::hypot(inX, inY), outLength = std::hypot(outX, outY);
    const double cross = inX * outY - inY * outX;
    // Lines in one direction or opposite ones have no single arc between them, and the divisions
    // below would fail; scaling by both lengths makes the test one of angle alone.
    if (radius <= 0 || inLength == 0 || outLength == 0 || std::abs(cross) < 1e-12 * inLength * outLength) {
        path.lineTo(corner);
        return;
    }
    // The half angle between the two lines at the corner sets how far from it the arc touches them.
    const double cosine = (inX * outX + inY * outY) / (inLength * outLength);
    const double halfAngle = std::acos(std::clamp(cosine, -1.0, 1.0)) / 2;
    const double reach = radius / std::tan(halfAngle);
    const Point first{corner.x + inX / inLength * reach, corner.y + inY / inLength * reach};
    const Point second{corner.x + outX / outLength * reach, corner.y + outY / outLength * reach};
    const double bisectorX = inX / inLength + outX / outLength, bisectorY = inY / inLength + outY / outLength;
    const double bisectorLength = std::hypot(bisectorX, bisectorY);
    const double toCentre = radius / std::sin(halfAngle);
    const Point centre{corner.x + bisectorX / bisectorLength * toCentre, corner.y + bisectorY / bisectorLength * toCentre};
    path.lineTo(first);
    double startAngle = std::atan2(first.y - centre.y, first.x - centre.x);
    double endAngle = std::atan2(second.y - centre.y, second.x - centre.x);
    // The arc turns the short way round, less than half a turn.
    double sweep = endAngle - startAngle;
    // Angles from atan2 jump at half a turn: from 170 to -170 degrees the difference is -340,
    // which becomes 20.
    while (sweep > std::numbers::pi)
        sweep -= 2 * std::numbers::pi;
    while (sweep < -std::numbers::pi)
        sweep += 2 * std::numbers::pi;
    // The small allowance keeps a quarter turn that rounding made slightly larger in one piece.
    const int pieces = static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9));
    for (int piece = 0; piece < pieces; ++piece)
        addArcPiece(path, centre, radius, startAngle + sweep * piece / pieces, startAngle + sweep * (piece + 1) / pieces);
}

} // namespace tavlo::ui
