#include "TavloSettingsUI/PaintedView.h"

#include "Platform/UI/View.h"
#include "Platform/UI/ViewPainter.h"

#include <QPainter>

namespace tavlo::settingsui {

QPixmap paintedView(const ui::View& view, QSizeF size, qreal pixelRatio)
{
    QPixmap pixmap((size * pixelRatio).toSize());
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    ui::ViewPainter(ui::ViewPainter::sharedMeasurer()).paint(painter, view, QRectF(QPointF(0, 0), size));
    return pixmap;
}

} // namespace tavlo::settingsui
