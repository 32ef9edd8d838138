/*
 * Computes the curved flight of a pasted picture and runs it in a window moved by the frame clock.
 * `path` gives the curve, which `animate` takes to size and open the window. Each clock tick then
 * turns elapsed time into progress and places the picture through `appearance`. `running_` owns
 * the flight under way, and releasing it removes the window.
 */
#include "TavloPanelUI/DepartAnimator.h"

#include "Platform/UI/Animation/Animation.h"
#include "Platform/UI/Animation/FrameClock.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"

#include <algorithm>
#include <cmath>

namespace tavlo {
namespace {

ui::Point middle(const ui::Rect& rect)
{
    return {rect.minX() + rect.width() / 2, rect.minY() + rect.height() / 2};
}

// The explicit check for finite values matters because an infinite width would pass the test for
// being above zero.
bool isUsable(const ui::Rect& rect)
{
    const bool finite =
        std::isfinite(rect.minX()) && std::isfinite(rect.minY()) && std::isfinite(rect.width()) && std::isfinite(rect.height());
    return finite && rect.width() > 0 && rect.height() > 0;
}

} // namespace

ui::Point DepartPath::point(double t) const
{
    const double at = std::clamp(t, 0.0, 1.0);
    const ui::Point start = middle(source);
    // The three weights add up to 1 at any t. Halfway they are 0.25, 0.5 and 0.25, so the curve
    // passes only half as far from the straight line as the control point lies.
    const double a = (1 - at) * (1 - at);
    const double b = 2 * (1 - at) * at;
    const double c = at * at;
    return {a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y};
}

std::optional<DepartPath> DepartAnimator::path(const ui::Rect& source, const std::optional<ui::Rect>& destination, const ui::Rect& bounds)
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
    // Below 0.5 the direction is too short to divide by reliably, and the path becomes straight.
    // For a flight from (0, 0) to (100, 0) with the bounds' middle at (50, 100), the control point
    // is (50, 40).
    const ui::Point control = length < 0.5 ? mid : ui::Point{mid.x + dx / length * bend, mid.y + dy / length * bend};
    return DepartPath{source, end, control};
}

DepartAnimator::DepartAnimator(std::shared_ptr<ui::FrameClock> clock) : clock_(std::move(clock))
{
}

DepartAnimator::~DepartAnimator()
{
    // Apart from this, only a flight's last tick stops the clock, which is shared and may outlive
    // the animator.
    if (running_ && clock_)
        clock_->stop();
}

ui::Rect DepartAnimator::windowFrame(const DepartPath& path)
{
    // A quadratic Bézier curve stays within the triangle of its three points, so a box around them
    // holds the whole path without sampling it.
    const double minX = std::min({path.source.minX(), path.end.x, path.control.x});
    const double maxX = std::max({path.source.maxX(), path.end.x, path.control.x});
    const double minY = std::min({path.source.minY(), path.end.y, path.control.y});
    const double maxY = std::max({path.source.maxY(), path.end.y, path.control.y});
    const double growX = 2 + path.source.width() / 2;
    const double growY = 2 + path.source.height() / 2;
    // Both edges are rounded outward before the size is taken. With a source from x = 10 to 110,
    // an end at 300 and a control point at 200, the growth is 52, so the frame runs from -42 to
    // 352, 394 wide.
    const double left = std::floor(minX - growX);
    const double bottom = std::floor(minY - growY);
    return ui::Rect{{left, bottom}, {std::ceil(maxX + growX) - left, std::ceil(maxY + growY) - bottom}};
}

ui::FlightWindow::Appearance DepartAnimator::appearance(const DepartPath& path, double progress)
{
    const double at = std::clamp(progress, 0.0, 1.0);
    // Opacity falls in a straight line from 1 at 0.6 to 0 at the end. At 0.8 the opacity is 0.5
    // and the scale 0.56.
    const double opacity = at <= opaqueShare ? 1.0 : (1 - at) / (1 - opaqueShare);
    return {path.point(at), 1 + (endScale - 1) * at, opacity};
}

// The flight under way: its window, and when it started on the clock.
struct DepartAnimator::Running {
    DepartPath path;
    double start = 0;
    std::unique_ptr<ui::FlightWindow> window;
};

void DepartAnimator::animate(ui::Image image, DepartPath path, bool hidesFromCapture)
{
    // Recorded before the clock is checked, so `flight` answers without a clock too. The image is
    // copied here because it is moved into the window below.
    flight_ = Flight{image, path, hidesFromCapture};
    if (!clock_)
        return;
    running_.reset();
    auto running = std::make_shared<Running>();
    running->path = path;
    running->start = clock_->now();
    running->window = std::make_unique<ui::FlightWindow>(std::move(image), windowFrame(path), appearance(path, 0));
    running_ = running;
    // The clock's handler holds the flight weakly: a later flight replaces it, and an ended one is
    // never found current again.
    const std::weak_ptr<Running> weak = running;
    clock_->start([this, weak] {
        // The locked pointer keeps the flight alive through `tick`, even when `tick` releases
        // `running_`.
        if (const std::shared_ptr<Running> alive = weak.lock())
            tick(alive);
    });
}

void DepartAnimator::tick(const std::shared_ptr<Running>& running)
{
    const ui::Animation curve = TavloMotion::depart().animation();
    const double elapsed = clock_->now() - running->start;
    // The last tick places no final frame; it removes the window instead.
    if (elapsed >= curve.totalDuration()) {
        if (running_ == running) {
            running_.reset();
            clock_->stop();
        }
        return;
    }
    // The curve's output is clamped in `appearance`, so a curve that overshoots cannot carry the
    // picture past the end.
    running->window->place(appearance(running->path, curve.progress(elapsed)));
}

// The pointer is borrowed from the current flight and dangles once that flight ends or another
// replaces it.
ui::FlightWindow* DepartAnimator::window() const
{
    return running_ ? running_->window.get() : nullptr;
}

} // namespace tavlo
