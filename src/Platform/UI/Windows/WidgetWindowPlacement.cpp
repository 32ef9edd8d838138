// Rectangles from the view tree out to the screen through Qt's widget mapping; the global y-up
// points come from the primary screen's edges, as windowing reads them.
#include "Platform/UI/Windows/WidgetWindowPlacement.h"

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Drawing/QtPainter.h"
#include "Platform/UI/Layout/ScreenCoordinates.h"
#include "Platform/UI/Layout/ShownRegionFollower.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/X11WindowProperties.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

namespace tavlo::ui {
namespace {

Rect rectOf(const QRectF& rect)
{
    return {{rect.x(), rect.y()}, {rect.width(), rect.height()}};
}

} // namespace

// The edges that convert between Qt's y-down desktop and global y-up points. They are the primary
// screen's even for a window on another screen, so that all windows share one origin. A primary
// screen of 1920 by 1080 at (0, 0) gives left 0 and bottom 1080; without a screen there is no
// result.
std::optional<ScreenCoordinates> primaryScreenCoordinates()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return std::nullopt;
    const QRect bounds = primary->geometry();
    return ScreenCoordinates{static_cast<double>(bounds.x()), static_cast<double>(bounds.y() + bounds.height())};
}

// The widget is held through a QPointer, which turns null when the widget is destroyed. A
// placement that outlives it then answers with nothing or does nothing, which is why the methods
// below check it first.
WidgetWindowPlacement::WidgetWindowPlacement(ViewWidget& widget, const QtTextMeasurer& measurer) : widget_(&widget), measurer_(measurer)
{
}

// Defined here because destroying `renderer_` needs the complete OffscreenRenderer, which the
// header only declares.
WidgetWindowPlacement::~WidgetWindowPlacement() = default;

// In Qt's own y-down desktop coordinates, unlike `frame`, which is y-up. `setPosition` takes the
// same kind, so a position read here can be shifted and written back.
std::optional<Point> WidgetWindowPlacement::position() const
{
    if (widget_ == nullptr)
        return std::nullopt;
    const QPoint corner = widget_->window()->pos();
    return Point{static_cast<double>(corner.x()), static_cast<double>(corner.y())};
}

void WidgetWindowPlacement::setPosition(Point position)
{
    if (widget_ != nullptr)
        widget_->window()->move(qRound(position.x), qRound(position.y));
}

// Needs a tree that is already laid out and does not lay it out itself. The space's origin is
// added to the rectangle: with the space at (20, 50), a rectangle at (5, 5) comes out at (25, 55),
// its size unchanged.
std::optional<Rect> WidgetWindowPlacement::contentRect(std::string_view space, const Rect& rect) const
{
    if (widget_ == nullptr || !widget_->tree().isLaidOut())
        return std::nullopt;
    const std::optional<Point> origin = namedSpaceOrigin(widget_->tree().rootElement(), space);
    if (!origin)
        return std::nullopt;
    return Rect{{rect.minX() + origin->x, rect.minY() + origin->y}, rect.size};
}

std::optional<Rect> WidgetWindowPlacement::windowRect(const Rect& contentRect) const
{
    if (widget_ == nullptr)
        return std::nullopt;
    // Mapping between a widget and its window only shifts, so the corner is enough and the size
    // carries over. In a window with a toolbar 40 high above the widget, y 10 becomes 50.
    const QPointF corner = widget_->mapTo(widget_->window(), QPointF(contentRect.minX(), contentRect.minY()));
    return Rect{{corner.x(), corner.y()}, contentRect.size};
}

std::optional<Rect> WidgetWindowPlacement::screenRect(const Rect& windowRect) const
{
    const std::optional<ScreenCoordinates> coordinates = primaryScreenCoordinates();
    if (widget_ == nullptr || !coordinates)
        return std::nullopt;
    const QPointF corner = widget_->window()->mapToGlobal(QPointF(windowRect.minX(), windowRect.minY()));
    return coordinates->toGlobal(Rect{{corner.x(), corner.y()}, windowRect.size});
}

std::optional<Rect> WidgetWindowPlacement::frame() const
{
    if (widget_ == nullptr)
        return std::nullopt;
    const QWidget* window = widget_->window();
    // Starts at the window's inner corner and uses its inner size, so the window manager's title
    // bar and borders are left out, whereas `position` counts them.
    return screenRect(Rect{{0, 0}, {static_cast<double>(window->width()), static_cast<double>(window->height())}});
}

void WidgetWindowPlacement::setShownRegion(const std::optional<Rect>& contentRect)
{
    // The native window exists only once Qt has created it; before that there is nothing to set a
    // region on.
    if (widget_ == nullptr || widget_->window()->windowHandle() == nullptr)
        return;
    std::optional<QRectF> shown;
    std::optional<QRect> region;
    if (contentRect) {
        // Empty only without a widget, which was ruled out above, so it is dereferenced unchecked.
        const std::optional<Rect> inWindow = windowRect(*contentRect);
        shown = QRectF(inWindow->minX(), inWindow->minY(), inWindow->width(), inWindow->height());
        const qreal scale = widget_->devicePixelRatioF();
        // The input region is in device pixels and grows outwards to whole ones, so partly covered
        // pixels count. At scale 1.5, a left edge of 11 and a width of 20 span 16.5 to 46.5, which
        // becomes 16 to 47.
        region = QRectF(shown->topLeft() * scale, shown->size() * scale).toAlignedRect();
    }
    X11WindowProperties::setInputRegion(*widget_->window()->windowHandle(), region);
    // Starts at the widget itself and climbs its parents. Followers get the rectangle in the
    // window's points, not in device pixels, and an empty optional when the region is lifted.
    for (QWidget* ancestor = widget_; ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* follower = dynamic_cast<ShownRegionFollower*>(ancestor))
            follower->followShownRegion(shown);
    }
}

void WidgetWindowPlacement::setShape(const std::vector<Path>& outlines)
{
    if (widget_ == nullptr)
        return;
    QWidget* window = widget_->window();
    if (outlines.empty()) {
        window->clearMask();
        return;
    }
    // Outlines are in the widget's coordinates but the mask is in the window's, so each is shifted
    // before it joins the union.
    const QPoint origin = widget_->mapTo(window, QPoint(0, 0));
    QRegion shape;
    for (const Path& outline : outlines)
        shape += qtRegion(outline).translated(origin);
    // Leaves the window system alone when the shape is the one already set.
    if (shape != window->mask())
        window->setMask(shape);
}

std::optional<Rect> WidgetWindowPlacement::visibleFrame() const
{
    const std::optional<ScreenCoordinates> coordinates = primaryScreenCoordinates();
    if (widget_ == nullptr || !coordinates)
        return std::nullopt;
    const QScreen* screen = widget_->window()->screen();
    if (screen == nullptr)
        return std::nullopt;
    // The work area is that of the window's own screen, but it is converted with the primary
    // screen's edges, like the other global rectangles.
    return coordinates->toGlobal(rectOf(QRectF(screen->availableGeometry())));
}

std::optional<Image> WidgetWindowPlacement::snapshot(const Rect& contentRect) const
{
    if (widget_ == nullptr || contentRect.width() <= 0 || contentRect.height() <= 0)
        return std::nullopt;
    // Only the part inside the widget is drawn, so the image can cover less than was asked: x from
    // -10 with width 50 becomes 0 with width 40. A rectangle wholly outside gives no image.
    const QRectF visible =
        QRectF(contentRect.minX(), contentRect.minY(), contentRect.width(), contentRect.height()).intersected(QRectF(widget_->rect()));
    if (visible.isEmpty())
        return std::nullopt;
    // Must come before the display list is read, or the image could show the layout of an earlier
    // size.
    widget_->layoutIfNeeded();
    if (!renderer_)
        renderer_ = std::make_unique<OffscreenRenderer>(measurer_);
    const RasterImage image =
        renderer_->render(widget_->tree().displayList(), rectOf(visible), RenderOptions{.scale = widget_->devicePixelRatioF()});
    return image.image();
}

} // namespace tavlo::ui
