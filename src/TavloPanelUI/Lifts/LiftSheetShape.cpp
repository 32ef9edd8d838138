/*
 * Builds the outline of a floating sheet as one closed path, with the notch spliced into the top
 * or bottom edge. The path is derived afresh from the fields on each call: the inset body
 * rectangle comes first, then the radius that fits it, then the walk round the edges. The two
 * copying methods change one field and leave the drawing to the same code.
 */
#include "TavloPanelUI/Lifts/LiftSheetShape.h"

#include "Platform/UI/Drawing/PathCurves.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tavlo {
namespace {

// A side shorter than this still has a direction, so a degenerate notch draws no NaN.
constexpr double shortestSide = 0.001;

// Gives the point `distance` along the line from `from` to `to`, unclamped, so a distance beyond
// the length overshoots. From (92, 7) towards (100, 0) the length is about 10.63, and 3 points
// along lies near (94.26, 5.02). Coinciding points give back `from`.
ui::Point toward(ui::Point from, ui::Point to, double distance)
{
    const double length = std::max(std::hypot(to.x - from.x, to.y - from.y), shortestSide);
    return {from.x + (to.x - from.x) / length * distance, from.y + (to.y - from.y) / length * distance};
}

} // namespace

void LiftSheetShape::addNotchOutline(ui::Path& path, double centreX, double edgeY, double tipY, bool leftToRight)
{
    const double reach = notchHalfBase + baseRounding;
    const ui::Point tip{centreX, tipY};
    ui::Point first{centreX - notchHalfBase, edgeY};
    ui::Point second{centreX + notchHalfBase, edgeY};
    if (!leftToRight)
        std::swap(first, second);
    // Sign of the walk in x. Right to left it is -1, so the notch is entered at centre + 11 and
    // left at centre - 11.
    const double towardsSecond = leftToRight ? 1 : -1;
    path.lineTo({centreX - towardsSecond * reach, edgeY});
    // The base corner is the curve's control point, not a point on the path; the curve ends 3
    // points up the notch's side.
    ui::addQuadCurve(path, first, toward(first, tip, baseRounding));
    path.lineTo(toward(tip, first, tipRounding));
    ui::addQuadCurve(path, tip, toward(tip, second, tipRounding));
    path.lineTo(toward(second, tip, baseRounding));
    ui::addQuadCurve(path, second, {centreX + towardsSecond * reach, edgeY});
}

ui::Path LiftSheetShape::path(ui::Rect rect) const
{
    const double bodyTop = notchAtBottom ? rect.minY() : rect.minY() + bandHeight;
    const ui::Rect body{{rect.minX() + insetAmount, bodyTop + insetAmount},
                        {std::max(0.0, rect.width() - 2 * insetAmount), std::max(0.0, rect.height() - bandHeight - 2 * insetAmount)}};
    // Taking the inset off the radius keeps inner and outer corners concentric: 22 inset by 1
    // gives 21, but a body 30 high caps it at 15.
    const double radius = std::min({std::max(cornerRadius - insetAmount, 0.0), body.width() / 2, body.height() / 2});
    ui::Path outline;
    if (!notchX) {
        outline.addRoundedRect(body, radius);
        return outline;
    }
    const double minX = body.minX(), minY = body.minY(), maxX = body.maxX(), maxY = body.maxY();
    const double centreX = rect.minX() + *notchX;
    // Measured from the body's edge, which is already inset.
    const double depth = bandHeight - insetAmount;
    outline.moveTo({minX + radius, minY});
    // The top edge is walked left to right and the bottom one right to left, so the notch must
    // follow the same direction. The walk only moves forward while the notch's 11 points either
    // side stay between the corner arcs.
    if (!notchAtBottom)
        addNotchOutline(outline, centreX, minY, minY - depth, true);
    outline.lineTo({maxX - radius, minY});
    ui::addTangentArc(outline, {maxX, minY}, {maxX, maxY}, radius);
    outline.lineTo({maxX, maxY - radius});
    ui::addTangentArc(outline, {maxX, maxY}, {minX, maxY}, radius);
    if (notchAtBottom)
        addNotchOutline(outline, centreX, maxY, maxY + depth, false);
    outline.lineTo({minX + radius, maxY});
    ui::addTangentArc(outline, {minX, maxY}, {minX, minY}, radius);
    outline.lineTo({minX, minY + radius});
    ui::addTangentArc(outline, {minX, minY}, {minX + radius, minY}, radius);
    outline.closeSubpath();
    return outline;
}

LiftSheetShape LiftSheetShape::inset(double amount) const
{
    LiftSheetShape shape = *this;
    // Added to the inset already there, so insetting by 1 and then by 2 equals insetting by 3.
    shape.insetAmount += amount;
    return shape;
}

LiftSheetShape LiftSheetShape::body() const
{
    LiftSheetShape shape = *this;
    shape.notchX.reset();
    return shape;
}

} // namespace tavlo
