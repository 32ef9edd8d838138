#include "TavloSettingsUI/SettingsSymbols.h"

#include "Platform/UI/Symbol.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewPainter.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloSettingsUI/SettingsStyle.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace tavlo::settingsui {

QPixmap settingsSymbolPixmap(const std::string& name, const TavloColorToken& color, double side, const QWidget& widget)
{
    const double pixelRatio = widget.devicePixelRatioF();
    const int pixels = static_cast<int>(std::ceil(side * pixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor ink = tokenColor(color, widget);
    ui::ViewPainter(ui::ViewPainter::sharedMeasurer())
        .paint(painter, ui::Symbol(name, side).foregroundStyle(ui::Color{ink.redF(), ink.greenF(), ink.blueF(), ink.alphaF()}),
               QRectF(0, 0, side, side));
    return pixmap;
}

QIcon settingsSymbolIcon(const std::string& name, const TavloColorToken& color, double side, const QWidget& widget)
{
    return QIcon(settingsSymbolPixmap(name, color, side, widget));
}

} // namespace tavlo::settingsui
