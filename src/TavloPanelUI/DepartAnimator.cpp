#include "TavloPanelUI/DepartAnimator.h"

#include <algorithm>
#include <cmath>

namespace tavlo {
namespace {

ui::Point middle(const ui::Rect& rect)
{
    return {rect.minX() + rect.width() / 2, rect.minY() + rect.height() / 2};
}

bool isUsable(const ui::Rect& rect)
{
    const bool finite = std::isfinite(rect.minX()) && std::isfinite(rect.minY()) && std::isfinite(rect.width())
                        && std::isfinite(rect.height());
    return finite && rect.width() > 0 && rect.height() > 0;
}

} // namespace

ui::Point DepartPath::point(double t) const
{
    const double at = std::clamp(t, 0.0, 1.0);
    const ui::Point start = middle(source);
    const double a = (1 - at) * (1 - at);
    const double b = 2 * (1 - at) * at;
    const double c = at * at;
    return {a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y};
}

std::optional<DepartPath> DepartAnimator::path(const ui::Rect& source, const std::optional<ui::Rect>& destination,
                                               const ui::Rect& bounds)
{
    if (!destination || !isUsable(source))
        return std::nullopt;
    const ui::Point start = middle(source);
    const ui::Point end = middle(*destination);
    const ui::Point mid{(start.x + end.x) * 0.5, (start.y + end.y) * 0.5};
    const ui::Point centre = middle(bounds);
    const double dx = centre.x - mid.x;
    const double dy = centre.y - mid.y;
    const double length = std::hypot(dx, dy);
    const ui::Point control = length < 0.5 ? mid : ui::Point{mid.x + dx / length * bend, mid.y + dy / length * bend};
    return DepartPath{source, end, control};
}

void DepartAnimator::animate(ui::Image image, DepartPath path, bool hidesFromCapture)
{
    flight_ = Flight{std::move(image), path, hidesFromCapture};
}

} // namespace tavlo
