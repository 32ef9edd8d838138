#include "Platform/UI/Windows/FlightWindow.h"

#include "Platform/UI/Drawing/PaintCaches.h"
#include "Platform/UI/Layout/ScreenCoordinates.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tavlo::ui {
namespace {

ScreenCoordinates screenCoordinates()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return {};
    const QRect bounds = primary->geometry();
    return ScreenCoordinates{static_cast<double>(bounds.x()), static_cast<double>(bounds.y() + bounds.height())};
}

QRect qtRect(const Rect& rect)
{
    return QRect(static_cast<int>(std::lround(rect.minX())), static_cast<int>(std::lround(rect.minY())),
                 static_cast<int>(std::lround(rect.width())), static_cast<int>(std::lround(rect.height())));
}

} // namespace

class FlightWindow::Window final : public QWidget {
public:
    Window(Image image, Rect frame, Appearance appearance)
        : QWidget(nullptr,
                  Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                      | Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint),
          image_(std::move(image)), coordinates_(screenCoordinates()), appearance_(appearance)
    {
        setObjectName(QStringLiteral("flight"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(qtRect(coordinates_.toWindowSystem(frame)));
        show();
    }

    void place(Appearance appearance)
    {
        appearance_ = appearance;
        update();
    }

    const Appearance& appearance() const { return appearance_; }
    const ScreenCoordinates& coordinates() const { return coordinates_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(std::clamp(appearance_.opacity, 0.0, 1.0));
        const Size size = image_.pixelSize();
        const Point centre = coordinates_.toWindowSystem(Rect{appearance_.centre, {0, 0}}).origin;
        const QPointF local(centre.x - x(), centre.y - y());
        const QSizeF drawn(size.width * appearance_.scale, size.height * appearance_.scale);
        const QRectF target(local.x() - drawn.width() / 2, local.y() - drawn.height() / 2, drawn.width(), drawn.height());
        painter.drawImage(target, caches_.image(image_, QSize(static_cast<int>(size.width), static_cast<int>(size.height))));
    }

private:
    Image image_;
    ScreenCoordinates coordinates_;
    Appearance appearance_;
    PaintCaches caches_;
};

FlightWindow::FlightWindow(Image image, Rect frame, Appearance appearance)
    : window_(std::make_unique<Window>(std::move(image), frame, appearance))
{
}

FlightWindow::~FlightWindow() = default;

void FlightWindow::place(Appearance appearance)
{
    window_->place(appearance);
}

const FlightWindow::Appearance& FlightWindow::appearance() const
{
    return window_->appearance();
}

Rect FlightWindow::frame() const
{
    const QRect geometry = window_->geometry();
    return window_->coordinates().toGlobal(Rect{{static_cast<double>(geometry.x()), static_cast<double>(geometry.y())},
                                                {static_cast<double>(geometry.width()), static_cast<double>(geometry.height())}});
}

QWidget& FlightWindow::widget()
{
    return *window_;
}

} // namespace tavlo::ui
