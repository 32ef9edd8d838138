/*
 * Both functions paint into a transparent pixmap sized in device pixels, with coordinates kept in
 * logical ones by the device pixel ratio.
 */
#include "TavloSettingsUI/PaintedView.h"

#include "Platform/UI/View.h"
#include "Platform/UI/Drawing/ViewPainter.h"

#include <QPainter>

namespace tavlo::settingsui {

QPixmap paintedView(const ui::View& view, QSizeF size, qreal pixelRatio)
{
    QPixmap pixmap((size * pixelRatio).toSize());
    // Set before the painter starts, so that drawing scales: a size of 16 by 16 at ratio 1.5 fills
    // a 24 by 24 pixmap.
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    ui::ViewPainter(ui::ViewPainter::sharedMeasurer()).paint(painter, view, QRectF(QPointF(0, 0), size));
    return pixmap;
}

QPixmap dotPixmap(const QColor& color, double diameter, qreal pixelRatio)
{
    QPixmap dot((QSizeF(diameter, diameter) * pixelRatio).toSize());
    dot.setDevicePixelRatio(pixelRatio);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, diameter, diameter));
    return dot;
}

} // namespace tavlo::settingsui
