/*
 * Turns what the X server reports in pixels, with y growing downward, into global points with y
 * growing upward. The queries ask the desktop for its monitors anew and take the conversion from
 * the primary one, so this class keeps no layout between calls. The static functions hold the
 * arithmetic and need no display.
 */
#include "TavloWindowing/SystemScreenEnvironment.h"

#include "TavloWindowing/RectMath.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <unistd.h>

namespace tavlo {
namespace {

ui::Rect toRect(const DesktopRect& rect, double ratio)
{
    return rects::make(rect.x / ratio, rect.y / ratio, rect.width / ratio, rect.height / ratio);
}

} // namespace

SystemScreenEnvironment::SystemScreenEnvironment(const std::string& displayName) : desktop_(std::make_unique<X11Desktop>(displayName))
{
}

SystemScreenEnvironment::~SystemScreenEnvironment() = default;

double SystemScreenEnvironment::pixelRatio() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Pixels count as points while Qt has no primary screen.
    return primary ? primary->devicePixelRatio() : 1.0;
}

ScreenCoordinates SystemScreenEnvironment::coordinatesOf(const std::vector<DesktopMonitor>& monitors, double pixelRatio)
{
    if (monitors.empty())
        return {};
    // The primary's left and bottom edges, in y-down points, fix the global origin: 3840x2160
    // pixels at 0,0 with a ratio of 2 give {0, 1080}.
    const ui::Rect primary = toRect(monitors.front().bounds, pixelRatio);
    return {primary.minX(), primary.maxY()};
}

std::vector<ScreenGeometry> SystemScreenEnvironment::screensOf(const std::vector<DesktopMonitor>& monitors,
                                                               const std::optional<DesktopRect>& workArea, double pixelRatio)
{
    const ScreenCoordinates convert = coordinatesOf(monitors, pixelRatio);
    std::vector<ScreenGeometry> result;
    for (std::size_t index = 0; index < monitors.size(); ++index) {
        const DesktopMonitor& monitor = monitors[index];
        const ui::Rect bounds = toRect(monitor.bounds, pixelRatio);
        ui::Rect visible = bounds;
        if (workArea) {
            const ui::Rect common = rects::intersection(bounds, toRect(*workArea, pixelRatio));
            // A monitor wholly apart from the work area yields the null rectangle, whose infinite
            // origin must not reach the conversion; it keeps its full bounds instead.
            if (!rects::isNull(common))
                visible = common;
        }
        const std::string id = monitor.name.empty() ? "display-" + std::to_string(index) : monitor.name;
        result.push_back({id, convert.toGlobal(bounds), convert.toGlobal(visible), 0});
    }
    return result;
}

ScreenCoordinates SystemScreenEnvironment::coordinates()
{
    return coordinatesOf(desktop_->monitors(), pixelRatio());
}

std::vector<ScreenGeometry> SystemScreenEnvironment::screens()
{
    return screensOf(desktop_->monitors(), desktop_->workArea(), pixelRatio());
}

ui::Point SystemScreenEnvironment::mouseLocation()
{
    // Qt already answers in points, so the pixel ratio is not applied here.
    const QPoint pointer = QCursor::pos();
    return coordinates().toGlobal(ui::Point{static_cast<double>(pointer.x()), static_cast<double>(pointer.y())});
}

std::optional<ui::Rect> SystemScreenEnvironment::frontmostWindowFrame()
{
    std::optional<X11Window> front = desktop_->activeWindow();
    if (!front) {
        const std::vector<X11Window> stacking = desktop_->stackingClientWindows();
        if (stacking.empty())
            return std::nullopt;
        front = stacking.back();
    }
    const ScreenCoordinates convert = coordinates();
    // Our own window is measured through Qt, in points already; the desktop's frame further down
    // is in pixels and needs toRect() first.
    if (desktop_->processID(*front) == ::getpid()) {
        const QWindow* key = QGuiApplication::focusWindow();
        if (!key)
            return std::nullopt;
        const QRect frame = key->frameGeometry();
        return convert.toGlobal(rects::make(frame.x(), frame.y(), frame.width(), frame.height()));
    }
    const std::optional<DesktopRect> frame = desktop_->frame(*front);
    // A frame no more than 1 pixel wide or high counts as no window.
    if (!frame || frame->width <= 1 || frame->height <= 1)
        return std::nullopt;
    return convert.toGlobal(toRect(*frame, pixelRatio()));
}

} // namespace tavlo
