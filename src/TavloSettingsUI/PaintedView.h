// A view of the drawing layer as a Qt pixmap, for the icons of buttons, menu items and labels
// whose face is a design drawing; and the plain dot the settings draw beside a status or a legend.
#pragma once

#include <QPixmap>

namespace tavlo::ui {
class View;
}

namespace tavlo::settingsui {

// The view laid out for `size` (logical pixels) and painted at `pixelRatio`, on transparency.
QPixmap paintedView(const ui::View& view, QSizeF size, qreal pixelRatio);
// A filled circle of the colour: status dots and legend swatches.
QPixmap dotPixmap(const QColor& color, double diameter, qreal pixelRatio);

} // namespace tavlo::settingsui
