/*
 * Picks a screen by trying rules in order: the requested screen, then for a display or key-window
 * choice the one showing most of the focused window, then the one at or nearest the pointer, then
 * the first in the list. The functions keep no state and return copies, so a result stays valid
 * after the list is gone.
 */
#include "TavloWindowing/PanelScreenResolver.h"

#include "TavloWindowing/RectMath.h"

#include <algorithm>
#include <cmath>

namespace tavlo::PanelScreenResolver {
namespace {

// Zero inside the frame or on its edge, as both differences clamp to 0. For a frame from (0, 0) to
// (100, 100), the point (103, 104) gives dx 3, dy 4 and distance 5.
double distance(ui::Point point, const ui::Rect& frame)
{
    const double dx = std::max({frame.minX() - point.x, point.x - frame.maxX(), 0.0});
    const double dy = std::max({frame.minY() - point.y, point.y - frame.maxY(), 0.0});
    return std::hypot(dx, dy);
}

// The list must not be empty, because the last fallback takes its front; resolve checks that
// before calling.
std::optional<ScreenGeometry> resolveWithKeyWindow(const std::vector<ScreenGeometry>& screens, std::optional<ui::Point> pointer,
                                                   std::optional<ui::Rect> windowFrame)
{
    if (auto screen = screenForWindow(windowFrame, screens))
        return screen;
    if (auto screen = screenContaining(pointer, screens))
        return screen;
    return screens.front();
}

} // namespace

std::optional<ScreenGeometry> resolve(const PanelScreenChoice& choice, const std::vector<ScreenGeometry>& screens,
                                      std::optional<ui::Point> pointer, std::optional<ui::Rect> windowFrame)
{
    if (screens.empty())
        return std::nullopt;
    if (std::holds_alternative<PanelScreenChoice::Main>(choice.value))
        return screens.front();
    if (std::holds_alternative<PanelScreenChoice::WithMouse>(choice.value)) {
        // With screens present this fails only when the pointer is unknown, since a pointer
        // outside them all still gets the nearest.
        if (auto screen = screenContaining(pointer, screens))
            return screen;
        return screens.front();
    }
    if (const auto* display = std::get_if<PanelScreenChoice::Display>(&choice.value)) {
        const auto found =
            std::find_if(screens.begin(), screens.end(), [&](const ScreenGeometry& screen) { return screen.id == display->id; });
        if (found != screens.end())
            return *found;
    }
    // The focused window's screen, also for a display that was unplugged.
    return resolveWithKeyWindow(screens, pointer, windowFrame);
}

std::optional<ScreenGeometry> screenContaining(std::optional<ui::Point> point, const std::vector<ScreenGeometry>& screens)
{
    if (!point || screens.empty())
        return std::nullopt;
    // On an edge shared by two screens, say x = 1920, both frames hold the point and list order
    // decides.
    for (const ScreenGeometry& screen : screens)
        if (rects::containsInclusive(screen.frame, *point))
            return screen;
    const ScreenGeometry* best = &screens.front();
    double bestDistance = distance(*point, best->frame);
    for (const ScreenGeometry& screen : screens) {
        const double candidate = distance(*point, screen.frame);
        if (candidate < bestDistance) {
            best = &screen;
            bestDistance = candidate;
        }
    }
    return *best;
}

std::optional<ScreenGeometry> screenForWindow(std::optional<ui::Rect> windowFrame, const std::vector<ScreenGeometry>& screens)
{
    if (!windowFrame || rects::isNull(*windowFrame) || windowFrame->width() <= 0 || windowFrame->height() <= 0)
        return std::nullopt;
    const ScreenGeometry* best = nullptr;
    double bestArea = 0;
    for (const ScreenGeometry& screen : screens) {
        const ui::Rect common = rects::intersection(screen.frame, *windowFrame);
        if (rects::isNull(common))
            continue;
        const double area = common.width() * common.height();
        // Starting from 0 with a strict comparison rules out a screen that merely touches the
        // window. For a window 300 wide and 100 high, 200 of its width on one screen beats 100 on
        // the next, 20000 against 10000.
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    if (!best)
        return std::nullopt;
    return *best;
}

} // namespace tavlo::PanelScreenResolver
