// A view of the drawing layer as a Qt pixmap, for the icons of buttons, menu items and labels
// whose face is a design symbol.
#pragma once

#include <QPixmap>

namespace tavlo::ui {
class View;
}

namespace tavlo::settingsui {

// The view laid out for `size` (logical pixels) and painted at `pixelRatio`, on transparency.
QPixmap paintedView(const ui::View& view, QSizeF size, qreal pixelRatio);

} // namespace tavlo::settingsui
