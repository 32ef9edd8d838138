#include "Platform/UI/ZoomableImage.h"

#include "Platform/UI/Hosted.h"
#include "Platform/UI/QtImage.h"
#include "Platform/UI/ZoomableImageWidget.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tavlo::ui {
namespace {

// How far the picture may be enlarged past its own pixels.
constexpr double maximumPixelZoom = 8;
// How small a bound picture may be shown.
constexpr double minimumBoundScale = 0.05;
// One notch of the wheel (120 eighths of a degree) zooms by this factor.
constexpr double zoomPerNotch = 1.25;
// The size the view asks for when it is offered none.
constexpr Size idealSize{240, 160};

} // namespace

ZoomableImageWidget::ZoomableImageWidget(QWidget& parent) : QWidget(&parent)
{
    setObjectName("zoomableImage");
}

void ZoomableImageWidget::setImage(std::optional<Image> image)
{
    if (image == source_)
        return;
    source_ = std::move(image);
    image_ = source_ ? decodedImage(*source_) : QImage();
    if (bound_) {
        scale_ = *bound_;
        keepInView();
        update();
        return;
    }
    fit();
}

void ZoomableImageWidget::setBoundMagnification(std::optional<double> magnification)
{
    if (magnification)
        magnification = std::clamp(*magnification, minimumBoundScale, maximumPixelZoom);
    const bool wasBound = bound_.has_value();
    bound_ = magnification;
    if (!bound_) {
        if (wasBound)
            fit();
        return;
    }
    if (std::abs(*bound_ - scale_) < 1e-9)
        return;
    if (image_.isNull()) {
        scale_ = *bound_;
        return;
    }
    zoom(*bound_ / scale_, QPointF(width() / 2.0, height() / 2.0));
}

void ZoomableImageWidget::setBoundReports(std::function<void(double)> magnifyEnded, std::function<void(Size)> frameChanged)
{
    magnifyEnded_ = std::move(magnifyEnded);
    frameChanged_ = std::move(frameChanged);
}

double ZoomableImageWidget::minimumScale() const { return bound_ ? minimumBoundScale : fitScale(); }

double ZoomableImageWidget::fitScale() const
{
    if (image_.isNull() || width() <= 0 || height() <= 0)
        return 1;
    return std::min(width() / static_cast<double>(image_.width()), height() / static_cast<double>(image_.height()));
}

double ZoomableImageWidget::maximumScale() const { return bound_ ? maximumPixelZoom : std::max(fitScale(), maximumPixelZoom); }

bool ZoomableImageWidget::isZoomed() const { return scale_ > fitScale() * 1.0001; }

void ZoomableImageWidget::fit()
{
    fitted_ = true;
    scale_ = fitScale();
    keepInView();
    update();
}

void ZoomableImageWidget::zoom(double factor, QPointF about)
{
    if (image_.isNull() || factor <= 0)
        return;
    double scale = std::clamp(scale_ * factor, minimumScale(), maximumScale());
    QPointF imagePoint = (about - origin_) / scale_;
    scale_ = scale;
    origin_ = about - imagePoint * scale_;
    fitted_ = !isZoomed();
    keepInView();
    update();
}

void ZoomableImageWidget::panBy(QPointF delta)
{
    origin_ += delta;
    keepInView();
    update();
}

void ZoomableImageWidget::keepInView()
{
    auto place = [](double origin, double shown, double room) { return shown <= room ? (room - shown) / 2 : std::clamp(origin, room - shown, 0.0); };
    origin_ = {place(origin_.x(), image_.width() * scale_, width()), place(origin_.y(), image_.height() * scale_, height())};
}

bool ZoomableImageWidget::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            zoom(1 + gesture->value(), gesture->position());
            return true;
        }
        if (gesture->gestureType() == Qt::EndNativeGesture && bound_ && magnifyEnded_) {
            magnifyEnded_(scale_);
            return true;
        }
    }
    return QWidget::event(event);
}

void ZoomableImageWidget::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 2);
    painter.drawImage(QRectF(origin_, QSizeF(image_.width() * scale_, image_.height() * scale_)), image_);
}

void ZoomableImageWidget::resizeEvent(QResizeEvent*)
{
    if (bound_) {
        keepInView();
        if (frameChanged_)
            frameChanged_(Size{static_cast<double>(width()), static_cast<double>(height())});
        return;
    }
    if (fitted_)
        scale_ = fitScale();
    scale_ = std::clamp(scale_, fitScale(), maximumScale());
    keepInView();
}

void ZoomableImageWidget::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier) {
        zoom(std::pow(zoomPerNotch, event->angleDelta().y() / 120.0), event->position());
        if (bound_ && magnifyEnded_)
            magnifyEnded_(scale_);
        event->accept();
        return;
    }
    if (!isZoomed()) {
        event->ignore();
        return;
    }
    QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 8.0 * 2 : QPointF(event->pixelDelta());
    panBy(delta);
    event->accept();
}

void ZoomableImageWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void ZoomableImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragFrom_)
        return QWidget::mouseMoveEvent(event);
    panBy(event->position() - *dragFrom_);
    dragFrom_ = event->position();
}

void ZoomableImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    dragFrom_.reset();
    unsetCursor();
    QWidget::mouseReleaseEvent(event);
}

namespace {

class ZoomableImageKind final : public HostedWidgetKind {
public:
    explicit ZoomableImageKind(ZoomableImageConfiguration configuration) : configuration_(std::move(configuration)) {}

    std::string_view kind() const override { return "ZoomableImage"; }

    Size measure(Proposal proposal, const EnvironmentValues&, const TextMeasurer&) const override
    {
        auto offered = [](std::optional<double> length, double ideal) { return length && std::isfinite(*length) ? *length : ideal; };
        return {offered(proposal.width, idealSize.width), offered(proposal.height, idealSize.height)};
    }

    QWidget* make(QWidget& host) const override { return new ZoomableImageWidget(host); }

    void update(QWidget& widget, const EnvironmentValues&) const override
    {
        auto& zoomable = static_cast<ZoomableImageWidget&>(widget);
        zoomable.setBoundReports(configuration_.onMagnifyEnded, configuration_.onFrameChanged);
        zoomable.setBoundMagnification(configuration_.magnification);
        zoomable.setImage(configuration_.image);
        if (zoomable.accessibleName().toStdString() != configuration_.accessibilityLabel)
            zoomable.setAccessibleName(QString::fromStdString(configuration_.accessibilityLabel));
    }

    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        const auto& zoomable = static_cast<const ZoomableImageWidget&>(widget);
        node.text = LayoutDump::DrawnText{.text = zoomable.image().isNull() ? "" : "image", .lineCount = 1};
    }

private:
    ZoomableImageConfiguration configuration_;
};

} // namespace

View ZoomableImage(ZoomableImageConfiguration configuration)
{
    return Hosted(std::make_shared<const ZoomableImageKind>(std::move(configuration)));
}

} // namespace tavlo::ui
