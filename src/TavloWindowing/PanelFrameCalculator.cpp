/*
 * Computes panel frames in coordinates where y grows upward, so a rectangle's y is its bottom and
 * the top edge is the larger value. `frame` caps the size, picks an origin for the placement, lets
 * the caret and keep-clear steps move it, then clamps and rounds. Docked placements skip both
 * steps; `edgeKeepingClear` instead runs the whole calculation for each edge and compares.
 */
#include "TavloWindowing/PanelFrameCalculator.h"

#include "TavloWindowing/RectMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavlo::PanelFrameCalculator {
namespace {

using Placement = PanelWindowConfiguration::Placement;

// A pointer position or a remembered corner is left where it is. Without a remembered corner,
// `rememberLast` falls back to the upper third and is treated like it.
bool avoidsCursor(Placement placement, bool remembered)
{
    switch (placement) {
    case Placement::centered:
    case Placement::upperThird:
    case Placement::top:
        return true;
    case Placement::rememberLast:
        return !remembered;
    default:
        return false;
    }
}

double upperThirdY(const ui::Rect& usable, double height)
{
    // For a usable area from 0 to 1000 and a height of 300 this gives 1000 - 220 - 300 = 480, with
    // 220 left free above the panel.
    return usable.maxY() - upperFraction * usable.height() - height;
}

bool clearsCaret(const ui::Rect& candidate, const ui::Rect& safe, const ui::Rect& caret)
{
    // Clamped first, because the final frame will be too. The negative inset then grows it by the
    // clearance, so a gap under 24 counts as touching the caret.
    return !rects::intersects(rects::insetBy(clamp(candidate, safe), -caretClearance), caret);
}

bool isEdge(Placement placement)
{
    return placement == Placement::topEdge || placement == Placement::bottomEdge || placement == Placement::autoEdge;
}

bool leavesFree(const ui::Rect& frame, const PanelPlacementHints& hints)
{
    // A missing or null rectangle restricts nothing; the order of the tests guards the
    // dereferences.
    return !hints.keepClear || rects::isNull(*hints.keepClear) || !rects::intersects(frame, *hints.keepClear);
}

} // namespace

ui::Rect clamp(const ui::Rect& rect, const ui::Rect& bound)
{
    const double width = std::min(rect.width(), std::max(0.0, bound.width()));
    const double height = std::min(rect.height(), std::max(0.0, bound.height()));
    // The size is cut before the position, so the far limit already accounts for it. With a bound
    // from 8 to 992, a rectangle at 900 that is 200 wide moves to 792.
    const double x = std::min(std::max(rect.minX(), bound.minX()), bound.maxX() - width);
    const double y = std::min(std::max(rect.minY(), bound.minY()), bound.maxY() - height);
    return rects::make(x, y, width, height);
}

bool prefersTopEdge(const ScreenGeometry& screen, const PanelPlacementHints& hints)
{
    const std::optional<ui::Rect> focus = hints.caretRect ? hints.caretRect : hints.focusedElementFrame;
    if (!focus || rects::isNull(*focus))
        return false;
    // On a frame from 0 to 900 the limit is 300: a focus centred at 250 prefers the top edge, one
    // at exactly 300 does not.
    return screen.frame.minY() + screen.frame.height() / 3 > rects::midY(*focus);
}

ui::Rect avoidTextCursor(const ui::Rect& proposed, const ui::Rect& area, const PanelPlacementHints& hints, bool avoidsTextCursor)
{
    if (!avoidsTextCursor || !hints.caretRect || rects::isNull(*hints.caretRect))
        return proposed;
    const ui::Rect& caret = *hints.caretRect;
    const ui::Rect safe = rects::insetBy(area, edgeMargin);
    if (clearsCaret(proposed, safe, caret))
        return proposed;
    std::array<ui::Rect, 2> alternatives{
        rects::make(proposed.minX(), area.maxY() - upperFraction * area.height() - proposed.height(), proposed.width(), proposed.height()),
        rects::make(proposed.minX(), area.maxY() - lowerFraction * area.height() - proposed.height(), proposed.width(), proposed.height())};
    // The alternative that moves the panel least is tried first, and a tie keeps the upper one. In
    // an area from 0 to 1000 with height 300 they sit at 480 and 150; from a proposal at 350 the
    // shifts are 130 and 200, so 480 goes first.
    std::stable_sort(alternatives.begin(), alternatives.end(), [&](const ui::Rect& a, const ui::Rect& b) {
        return std::abs(a.minY() - proposed.minY()) < std::abs(b.minY() - proposed.minY());
    });
    for (const ui::Rect& alternative : alternatives)
        if (clearsCaret(alternative, safe, caret))
            return alternative;
    return proposed;
}

ui::Rect keepClear(const ui::Rect& proposed, const ui::Rect& inner, const PanelPlacementHints& hints)
{
    const ui::Rect start = clamp(proposed, inner);
    if (leavesFree(start, hints))
        return proposed;
    // A start that is not free means the hint holds a rectangle, so this dereference is valid.
    // Growing it by the margin puts that gap between it and every candidate.
    const ui::Rect free = rects::insetBy(*hints.keepClear, -edgeMargin);
    const double width = start.width();
    const double height = start.height();
    // Above, below, left and right, each moving along one axis only. Take a 200 by 100 panel at
    // (100, 100) and a kept rectangle spanning 150 to 250 across and 120 to 220 up: going above
    // shifts it 128, below 88 and right 158, while left would start at -58. Below wins if it fits.
    const std::array<ui::Point, 4> origins{ui::Point{start.minX(), free.maxY()}, ui::Point{start.minX(), free.minY() - height},
                                           ui::Point{free.minX() - width, start.minY()}, ui::Point{free.maxX(), start.minY()}};
    std::optional<ui::Rect> nearest;
    double nearestDistance = 0;
    for (const ui::Point& origin : origins) {
        const ui::Rect candidate = rects::make(origin.x, origin.y, width, height);
        // A candidate that clamping would change does not fit, and pushing it back inside could
        // cover the rectangle again.
        if (clamp(candidate, inner) != candidate || !leavesFree(candidate, hints))
            continue;
        const double distance = std::abs(origin.x - start.minX()) + std::abs(origin.y - start.minY());
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest.value_or(proposed);
}

Placement edgeKeepingClear(const PanelWindowConfiguration& configuration, const ScreenGeometry& screen, const PanelPlacementHints& hints)
{
    if (configuration.placement != Placement::topEdge && configuration.placement != Placement::bottomEdge)
        return configuration.placement;
    // Docked frames ignore the remembered corner, so none is passed.
    if (leavesFree(frame(configuration, screen, hints, std::nullopt), hints))
        return configuration.placement;
    PanelWindowConfiguration other = configuration;
    other.placement = configuration.placement == Placement::topEdge ? Placement::bottomEdge : Placement::topEdge;
    return leavesFree(frame(other, screen, hints, std::nullopt), hints) ? other.placement : configuration.placement;
}

ui::Rect frame(const PanelWindowConfiguration& configuration, const ScreenGeometry& screen, const PanelPlacementHints& hints,
               std::optional<ui::Point> remembered)
{
    const ui::Rect usable = screen.usableFrame();
    const ui::Rect inner = rects::insetBy(usable, edgeMargin);
    // The outer maximum covers a screen too small for its margins, where the inner size is
    // negative.
    const double width = std::max(0.0, std::min(inner.width(), configuration.size.width));
    const double height = std::max(0.0, std::min(inner.height(), configuration.size.height));
    const double centredX = rects::midX(usable) - 0.5 * width;
    const double bottomY = inner.minY();
    const double topY = inner.maxY() - height;

    ui::Point origin{centredX, bottomY};
    switch (configuration.placement) {
    case Placement::bottomEdge:
        break;
    case Placement::topEdge:
    case Placement::top:
        origin.y = topY;
        break;
    case Placement::autoEdge:
        origin.y = prefersTopEdge(screen, hints) ? topY : bottomY;
        break;
    case Placement::centered:
        origin.y = rects::midY(usable) - 0.5 * height;
        break;
    case Placement::upperThird:
        origin.y = upperThirdY(usable, height);
        break;
    case Placement::nearCursor: {
        const ui::Point pointer = hints.mouseLocation.value_or(rects::center(usable));
        // The pointer marks the panel's top-left corner, hence the height subtracted: a pointer at
        // y 600 and a height of 300 give an origin of 300.
        origin = {pointer.x, pointer.y - height};
        break;
    }
    case Placement::rememberLast:
        origin = remembered ? ui::Point{remembered->x, remembered->y - height} : ui::Point{centredX, upperThirdY(usable, height)};
        break;
    }

    ui::Rect proposed = rects::make(origin.x, origin.y, width, height);
    // Takes the usable area rather than the inner one, since its fractions are measured on the
    // former and it applies the margin itself.
    if (avoidsCursor(configuration.placement, remembered.has_value()))
        proposed = avoidTextCursor(proposed, usable, hints, configuration.avoidsTextCursor);
    if (!isEdge(configuration.placement))
        proposed = keepClear(proposed, inner, hints);
    const ui::Rect clamped = clamp(proposed, inner);
    // Rounding comes last, after every step that can yield fractions: x 8.5 with width 300.7
    // becomes 9 and 300.
    return rects::make(std::round(clamped.minX()), std::round(clamped.minY()), std::floor(clamped.width()), std::floor(clamped.height()));
}

} // namespace tavlo::PanelFrameCalculator
