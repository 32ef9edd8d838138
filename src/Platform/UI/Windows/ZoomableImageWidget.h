// The widget behind ZoomableImage.h: the picture's scale and place, and the events that change
// them. For the layer's Qt code and for those who extend the zoom (a zoom bar, zoom requests).
#pragma once

#include "Platform/UI/Controls/CopyTextAction.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/ImageTextOverlay.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace tavlo::ui {

class ZoomableImageWidget final : public QWidget {
public:
    explicit ZoomableImageWidget(QWidget& parent);

    // A picture other than the one shown is fitted afresh.
    void setImage(std::optional<Image> image);
    const QImage& image() const { return image_; }

    // Screen points per image pixel, and where the image's top-left corner lies in the widget.
    double scale() const { return scale_; }
    QPointF origin() const { return origin_; }
    double fitScale() const;
    double maximumScale() const;

    // Multiplies the scale (kept between the fit and the maximum) keeping the image's point under
    // `about` in place.
    void zoom(double factor, QPointF about);
    void fit();

    // Bound zoom (ZoomableImage.h): the host's magnification, shown about the middle of the view;
    // none returns to fitting by itself.
    void setBoundMagnification(std::optional<double> magnification);
    void setBoundReports(std::function<void(double)> magnifyEnded, std::function<void(Size)> frameChanged);
    double minimumScale() const;

    // Live Text (ZoomableImage.h): what is copied goes through `copy`.
    void setText(ImageText text, bool interactive, CopyTextAction copy);
    const ImageTextOverlay& textOverlay() const { return overlay_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void panBy(QPointF delta);
    // Keeps the picture over the widget: centred on an axis it does not fill, else never showing
    // past its edges.
    void keepInView();
    bool isZoomed() const;
    Point imagePoint(QPointF widgetPoint) const;
    void paintText(QPainter& painter) const;
    void selectionChanged();

    // The image keeps the pixels a bitmap's QImage shares.
    std::optional<Image> source_;
    QImage image_;
    double scale_ = 1;
    QPointF origin_;
    std::optional<QPointF> dragFrom_;
    bool fitted_ = true;
    std::optional<double> bound_;
    std::function<void(double)> magnifyEnded_;
    std::function<void(Size)> frameChanged_;
    ImageTextOverlay overlay_;
    bool textInteractive_ = false;
    bool selecting_ = false;
    CopyTextAction copy_;
};

} // namespace tavlo::ui
