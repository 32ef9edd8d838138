// A symbol of the design's set as a Qt icon or pixmap for settings widgets (buttons, labels), drawn
// in a colour token under the widget's theme.
#pragma once

#include <string>

class QIcon;
class QPixmap;
class QWidget;

namespace tavlo {
struct TavloColorToken;
}

namespace tavlo::settingsui {

QPixmap settingsSymbolPixmap(const std::string& name, const TavloColorToken& color, double side, const QWidget& widget);
QIcon settingsSymbolIcon(const std::string& name, const TavloColorToken& color, double side, const QWidget& widget);

} // namespace tavlo::settingsui
