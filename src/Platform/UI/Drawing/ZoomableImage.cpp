/*
 * Shows one image in a Qt widget whose view state is a scale and an origin: a widget point is the
 * origin plus the image point times the scale. Zooming, panning and resizing change these two and
 * then pass through keepInView, which recentres or clamps the picture. When a magnification is
 * bound, the scale comes from the host and the widget reports back; otherwise the picture follows
 * the fitted scale until the user zooms. Text hits, selection and outlines use the same mapping,
 * so they follow the picture. The kind at the end creates the widget and pushes each new
 * configuration into it.
 */
#include "Platform/UI/Drawing/ZoomableImage.h"

#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Drawing/QtImage.h"
#include "Platform/UI/Windows/ZoomableImageWidget.h"

#include <QKeyEvent>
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
// Live Text: codes are outlined in the desktop's usual marker yellow, selected words tinted.
const QColor codeOutline(255, 204, 0);
const QColor selectedWordTint(0, 122, 255, 80);
constexpr double codeOutlineWidth = 2;
constexpr double codeCornerRadius = 4;

} // namespace

ZoomableImageWidget::ZoomableImageWidget(QWidget& parent) : QWidget(&parent)
{
    setObjectName("zoomableImage");
}

void ZoomableImageWidget::setImage(std::optional<Image> image)
{
    // An update passes the image in each time, so an equal one must return here; otherwise the
    // user's zoom and pan would be lost to a new fit.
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
    // Clamped before it is stored, so a request for 20 becomes 8 and the comparison with scale_
    // below sees a reachable value.
    if (magnification)
        magnification = std::clamp(*magnification, minimumBoundScale, maximumPixelZoom);
    // Only the step from bound to unbound refits; an update that stays unbound leaves the user's
    // zoom alone.
    const bool wasBound = bound_.has_value();
    bound_ = magnification;
    if (!bound_) {
        if (wasBound)
            fit();
        return;
    }
    // The widget took its first size as it was shown, before it was bound: the host hears of it
    // now, or it would keep its starting magnification until the view's size changed again.
    if (!wasBound && frameChanged_ && width() > 0 && height() > 0)
        frameChanged_(Size{static_cast<double>(width()), static_cast<double>(height())});
    if (std::abs(*bound_ - scale_) < 1e-9)
        return;
    // zoom() does nothing without an image, so the scale is recorded directly.
    if (image_.isNull()) {
        scale_ = *bound_;
        return;
    }
    // zoom() multiplies, so the ratio lands on the bound value: from 2 to 3 the factor is 1.5.
    // bound_ is already set, so the bound limits apply rather than the fitted ones.
    zoom(*bound_ / scale_, QPointF(width() / 2.0, height() / 2.0));
}

void ZoomableImageWidget::setBoundReports(std::function<void(double)> magnifyEnded, std::function<void(Size)> frameChanged)
{
    magnifyEnded_ = std::move(magnifyEnded);
    frameChanged_ = std::move(frameChanged);
}

void ZoomableImageWidget::setText(ImageText text, bool interactive, CopyTextAction copy)
{
    // Taken before the early return, so a new copy action takes effect even when the text is
    // unchanged.
    copy_ = std::move(copy);
    const bool changed = !(text == overlay_.text()) || interactive != textInteractive_;
    if (!changed)
        return;
    overlay_.setText(std::move(text));
    textInteractive_ = interactive;
    if (!interactive) {
        overlay_.clearSelection();
        selecting_ = false;
    }
    // Hovering shows where a press selects or copies.
    setMouseTracking(interactive && (!overlay_.text().words.empty() || !overlay_.text().codes.empty()));
    selectionChanged();
}

Point ZoomableImageWidget::imagePoint(QPointF widgetPoint) const
{
    const QPointF point = (widgetPoint - origin_) / scale_;
    return {point.x(), point.y()};
}

void ZoomableImageWidget::selectionChanged()
{
    setProperty(copiesSelectionProperty, overlay_.selection().has_value());
    update();
}

double ZoomableImageWidget::minimumScale() const
{
    return bound_ ? minimumBoundScale : fitScale();
}

double ZoomableImageWidget::fitScale() const
{
    // The fallback of 1 avoids dividing by an empty image and keeps the scale from becoming zero,
    // which other methods divide by.
    if (image_.isNull() || width() <= 0 || height() <= 0)
        return 1;
    // The smaller ratio keeps the whole image visible: 1000 by 500 pixels in a 400 by 300 view
    // gives min(0.4, 0.6) = 0.4, shown as 400 by 200.
    return std::min(width() / static_cast<double>(image_.width()), height() / static_cast<double>(image_.height()));
}

double ZoomableImageWidget::maximumScale() const
{
    // A 10 by 10 image in a 200 by 200 view fits at 20, above the limit of 8. Raising the maximum
    // to the fit keeps the range given to std::clamp in order, which it requires.
    return bound_ ? maximumPixelZoom : std::max(fitScale(), maximumPixelZoom);
}

bool ZoomableImageWidget::isZoomed() const
{
    // The small tolerance keeps rounding, after zooming back out, from counting as zoomed.
    return scale_ > fitScale() * 1.0001;
}

void ZoomableImageWidget::fit()
{
    // While this is set, resizeEvent recomputes the scale from the new size.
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
    // The image point must be read with the old scale before scale_ changes. With origin 0 and the
    // pointer at 100, going from scale 1 to 2 gives an origin of 100 - 200 = -100, so the same
    // pixel stays under the pointer unless keepInView has to move it.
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
    auto place = [](double origin, double shown, double room) {
        // Worked per axis: 300 shown in a room of 400 is centred at 50, while 600 shown may have
        // an origin from -200 to 0, so neither edge leaves a gap.
        return shown <= room ? (room - shown) / 2 : std::clamp(origin, room - shown, 0.0);
    };
    origin_ = {place(origin_.x(), image_.width() * scale_, width()), place(origin_.y(), image_.height() * scale_, height())};
}

bool ZoomableImageWidget::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is a relative change: 0.1 enlarges by a factor of 1.1.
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
    // Below twice the size the picture is smoothed; from there on its pixels are drawn as sharp
    // blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 2);
    painter.drawImage(QRectF(origin_, QSizeF(image_.width() * scale_, image_.height() * scale_)), image_);
    paintText(painter);
}

void ZoomableImageWidget::paintText(QPainter& painter) const
{
    // The inverse of imagePoint: picture pixels to widget coordinates. The painter itself is not
    // scaled, so the outlines keep their width and corner radius at any zoom.
    const auto shown = [this](const Rect& box) {
        return QRectF(origin_ + QPointF(box.minX(), box.minY()) * scale_, QSizeF(box.width(), box.height()) * scale_);
    };
    painter.setRenderHint(QPainter::Antialiasing);
    if (const std::optional<ImageTextOverlay::Selection> selection = overlay_.selection()) {
        for (std::size_t index = selection->first; index <= selection->last; ++index)
            painter.fillRect(shown(overlay_.text().words[index].box), selectedWordTint);
    }
    if (!textInteractive_)
        return;
    painter.setPen(QPen(codeOutline, codeOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    for (const ImageText::Code& code : overlay_.text().codes)
        painter.drawRoundedRect(shown(code.box), codeCornerRadius, codeCornerRadius);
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
    // A zoomed picture keeps its scale unless the view has grown past it: at scale 1, a fit that
    // rises to 1.5 lifts it to 1.5.
    scale_ = std::clamp(scale_, fitScale(), maximumScale());
    keepInView();
}

void ZoomableImageWidget::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier) {
        // The exponent makes steps reversible: 120 gives 1.25, -120 gives 0.8, and a half notch of
        // 60 about 1.118.
        zoom(std::pow(zoomPerNotch, event->angleDelta().y() / 120.0), event->position());
        if (bound_ && magnifyEnded_)
            magnifyEnded_(scale_);
        event->accept();
        return;
    }
    if (!isZoomed()) {
        // Ignoring the event lets a parent widget scroll instead.
        event->ignore();
        return;
    }
    // Pixel deltas are used as they are when the device gives them. Otherwise eighths of a degree
    // become two points per degree, so a notch of 120 moves 30 points.
    QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 8.0 * 2 : QPointF(event->pixelDelta());
    panBy(delta);
    event->accept();
}

void ZoomableImageWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Read before the press, which may change the selection: a press that takes no text must still
    // refresh the property and the tint.
    const bool hadSelection = overlay_.selection().has_value();
    if (textInteractive_ && overlay_.press(imagePoint(event->position()))) {
        selecting_ = true;
        // Ctrl+C reaches the widget that holds the selection.
        setFocus(Qt::MouseFocusReason);
        selectionChanged();
        return;
    }
    if (hadSelection)
        selectionChanged();
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void ZoomableImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (selecting_) {
        overlay_.drag(imagePoint(event->position()));
        selectionChanged();
        return;
    }
    // With no drag under way this is hovering, which arrives only because setText turned mouse
    // tracking on.
    if (!dragFrom_) {
        if (textInteractive_) {
            const Point under = imagePoint(event->position());
            if (overlay_.isOnCode(under))
                setCursor(Qt::PointingHandCursor);
            else if (overlay_.isOnWord(under))
                setCursor(Qt::IBeamCursor);
            else
                unsetCursor();
        }
        return QWidget::mouseMoveEvent(event);
    }
    panBy(event->position() - *dragFrom_);
    // Each move pans by the step since the last one, so after pushing against an edge the picture
    // moves as soon as the pointer turns back.
    dragFrom_ = event->position();
}

void ZoomableImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that went to the text never started a pan, so its release ends here without touching
    // the drag state.
    if (std::exchange(selecting_, false)) {
        if (std::optional<std::string> payload = overlay_.release(imagePoint(event->position())))
            copy_(*payload);
        return;
    }
    dragFrom_.reset();
    unsetCursor();
    QWidget::mouseReleaseEvent(event);
}

void ZoomableImageWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) && overlay_.selection()) {
        copy_(overlay_.selectedText());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

class ZoomableImageKind final : public HostedWidgetKind {
public:
    explicit ZoomableImageKind(ZoomableImageConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "ZoomableImage"; }

    Size measure(Proposal proposal, const EnvironmentValues&, const TextMeasurer&) const override
    {
        // A missing or infinite length falls back to the ideal one: an infinite width with a
        // height of 300 gives 240 by 300.
        auto offered = [](std::optional<double> length, double ideal) { return length && std::isfinite(*length) ? *length : ideal; };
        return {offered(proposal.width, idealSize.width), offered(proposal.height, idealSize.height)};
    }

    // The host becomes the Qt parent and so owns the widget.
    QWidget* make(QWidget& host) const override { return new ZoomableImageWidget(host); }

    void update(QWidget& widget, const EnvironmentValues& environment) const override
    {
        auto& zoomable = static_cast<ZoomableImageWidget&>(widget);
        // The order matters. The reports come first because binding a magnification may call
        // frameChanged_ at once, and the magnification precedes the image so that setImage uses
        // the bound scale instead of fitting.
        zoomable.setBoundReports(configuration_.onMagnifyEnded, configuration_.onFrameChanged);
        zoomable.setBoundMagnification(configuration_.magnification);
        zoomable.setImage(configuration_.image);
        zoomable.setText(configuration_.text, configuration_.textInteractive, environment[env::copyText]);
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
